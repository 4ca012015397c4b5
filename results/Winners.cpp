/*
 * Copies each tag's winner into a flat list, keeping the order of the rankings and skipping tags
 * without one.
 */
#include "results/Winners.h"

namespace results {

std::vector<TagWinner> TagWinners(const Rankings& rankings)
{
    std::vector<TagWinner> winners;
    for (const TagRanking& tag : rankings.tags)
        if (tag.winner)
            winners.push_back({tag.tag, tag.winner->displayName, tag.winner->algorithm, tag.winner->clear});
    return winners;
}

} // namespace results
