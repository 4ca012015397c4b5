#include "results/Winners.h"

#include "results/RankingReport.h"

namespace results {
namespace {

// The tag's winner of one ranking if carried, else the fastest carried
// algorithm that passed there, "close"; none when no carried one passed.
std::optional<TagWinner> CarriedWinner(const std::string& tag, const TagWinnerRank& winner,
                                       const std::vector<std::pair<std::string, std::string>>& passedInOrder,
                                       const std::function<bool(const std::string&)>& carried, bool realData)
{
    if (!carried || carried(winner.displayName))
        return TagWinner{tag, winner.displayName, winner.algorithm, winner.clear, realData};
    for (const auto& [algorithm, copy] : passedInOrder)
        if (carried(copy))
            return TagWinner{tag, copy, algorithm, false, realData};
    return std::nullopt;
}

} // namespace

std::vector<TagWinner> TagWinners(const Rankings& rankings, const std::function<bool(const std::string&)>& carried)
{
    std::vector<TagWinner> winners;
    for (const TagRanking& tag : rankings.tags) {
        std::optional<TagWinner> winner;
        if (tag.realDataWinner) {
            std::vector<std::pair<std::string, std::string>> passed;
            for (const AlgorithmRank* rank : RealDataOrder(tag))
                if (rank->validation == Validation::Passed)
                    passed.emplace_back(rank->algorithm, rank->realDataFastestCopy);
            winner = CarriedWinner(tag.tag, *tag.realDataWinner, passed, carried, true);
        }
        if (!winner && tag.winner) {
            std::vector<std::pair<std::string, std::string>> passed;
            for (const AlgorithmRank& rank : tag.algorithms)
                if (rank.validation == Validation::Passed && rank.runs > 0)
                    passed.emplace_back(rank.algorithm, rank.fastestCopy);
            winner = CarriedWinner(tag.tag, *tag.winner, passed, carried, false);
        }
        if (winner)
            winners.push_back(std::move(*winner));
    }
    return winners;
}

} // namespace results
