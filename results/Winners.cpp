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

std::vector<TagWinner> TagWinners(const Rankings& rankings, const std::function<bool(const std::string&)>& carried)
{
    std::vector<TagWinner> winners;
    for (const TagRanking& tag : rankings.tags) {
        if (!tag.winner)
            continue;
        if (carried(tag.winner->displayName)) {
            winners.push_back({tag.tag, tag.winner->displayName, tag.winner->algorithm, tag.winner->clear});
            continue;
        }
        for (const AlgorithmRank& rank : tag.algorithms)
            if (rank.validation == Validation::Passed && carried(rank.fastestCopy)) {
                winners.push_back({tag.tag, rank.fastestCopy, rank.algorithm, false});
                break;
            }
    }
    return winners;
}

} // namespace results
