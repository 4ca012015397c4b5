#include "results/Winners.h"

#include "results/StoredRuns.h"

namespace results {

std::vector<TagWinner> TagWinners(const Database& database)
{
    std::vector<TagWinner> winners;
    for (const TagRanking& tag : ComputeRankings(ReadTagRuns(database)).tags)
        if (tag.winner)
            winners.push_back({tag.tag, tag.winner->displayName, tag.winner->algorithm, tag.winner->clear});
    return winners;
}

} // namespace results
