#include "results/Winners.h"

#include "results/RankingReport.h"

#include <optional>
#include <utility>

namespace results {
namespace {

// An algorithm that passed on the tag and its fastest copy, fastest first.
using PassedCopies = std::vector<std::pair<std::string_view, std::string_view>>;

// The tag's winner of one ranking if carried, else the fastest carried
// algorithm that passed there, "close"; none when no carried one passed.
std::optional<TagWinner> CarriedWinner(std::string_view tag, const TagWinnerRank& winner,
                                       const PassedCopies& passedInOrder,
                                       const std::function<bool(std::string_view)>& carried, bool realData)
{
    if (!carried || carried(winner.displayName))
        return TagWinner{{tag, winner.displayName, winner.clear}, winner.algorithm, realData};
    for (const auto& [algorithm, copy] : passedInOrder)
        if (carried(copy))
            return TagWinner{{tag, copy, false}, algorithm, realData};
    return std::nullopt;
}

} // namespace

std::vector<TagWinner> TagWinners(const Rankings& rankings, const std::function<bool(std::string_view)>& carried)
{
    std::vector<TagWinner> winners;
    for (const TagRanking& tag : rankings.tags) {
        std::optional<TagWinner> winner;
        if (tag.realDataWinner) {
            PassedCopies passed;
            for (const AlgorithmRank* rank : RealDataOrder(tag))
                if (rank->validation == Validation::Passed)
                    passed.emplace_back(rank->algorithm, rank->realDataFastestCopy);
            winner = CarriedWinner(tag.tag, *tag.realDataWinner, passed, carried, true);
        }
        if (!winner && tag.winner) {
            PassedCopies passed;
            for (const AlgorithmRank& rank : tag.algorithms)
                if (rank.validation == Validation::Passed && rank.runs > 0)
                    passed.emplace_back(rank.algorithm, rank.fastestCopy);
            winner = CarriedWinner(tag.tag, *tag.winner, passed, carried, false);
        }
        if (winner)
            winners.push_back(*winner);
    }
    return winners;
}

} // namespace results
