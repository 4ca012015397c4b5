#include "results/Winners.h"

namespace results {

std::vector<TagWinner> TagWinners(const Rankings& rankings)
{
    std::vector<TagWinner> winners;
    for (const TagRanking& tag : rankings.tags)
        if (tag.realDataWinner)
            winners.push_back({tag.tag, tag.realDataWinner->displayName, tag.realDataWinner->algorithm,
                               tag.realDataWinner->clear, true});
        else if (tag.winner)
            winners.push_back({tag.tag, tag.winner->displayName, tag.winner->algorithm, tag.winner->clear, false});
    return winners;
}

} // namespace results
