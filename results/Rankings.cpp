#include "results/Rankings.h"

#include "report/CountedText.h"
#include "report/ReportLines.h"
#include "results/MannWhitney.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace results {
namespace {

// What one run says of one algorithm: its best copy's ratio and the spread of its copies.
struct RunFigures {
    double bestRatio = 0;
    std::optional<double> spread;
};

struct AlgorithmRuns {
    // Per run index of the tag: the algorithm's figures in that run.
    std::map<std::size_t, RunFigures> byRun;
    std::map<std::string, std::vector<double>> copyRatios;
    Validation validation = Validation::NotValidated;
};

std::optional<std::int32_t> ReferenceTotal(const std::vector<EntryTotal>& run)
{
    std::optional<std::int32_t> best;
    for (const EntryTotal& line : run)
        if (line.entry == report::kReferenceName && line.total > 0 && (!best || line.total < *best))
            best = line.total;
    return best;
}

void AddRun(std::unordered_map<std::string, AlgorithmRuns>& algorithms, std::size_t runIndex,
            const std::vector<EntryTotal>& run)
{
    const std::optional<std::int32_t> reference = ReferenceTotal(run);
    if (!reference)
        return;
    // Per algorithm, per copy: the copy's smallest total in this run.
    std::map<std::string, std::map<std::string, std::int32_t>> copies;
    for (const EntryTotal& line : run) {
        auto& best = copies[AlgorithmOf(line.entry)].try_emplace(line.entry, line.total).first->second;
        best = std::min(best, line.total);
    }
    for (const auto& [algorithm, totals] : copies) {
        AlgorithmRuns& runs = algorithms[algorithm];
        std::int32_t fastest = totals.begin()->second;
        std::int32_t slowest = fastest;
        for (const auto& [copy, total] : totals) {
            fastest = std::min(fastest, total);
            slowest = std::max(slowest, total);
            runs.copyRatios[copy].push_back(static_cast<double>(total) / *reference);
        }
        RunFigures figures{static_cast<double>(fastest) / *reference, std::nullopt};
        if (totals.size() > 1 && fastest > 0)
            figures.spread = static_cast<double>(slowest) / fastest;
        runs.byRun[runIndex] = figures;
    }
}

void AddVerdicts(std::unordered_map<std::string, AlgorithmRuns>& algorithms, const std::vector<EntryVerdict>& verdicts)
{
    for (const EntryVerdict& verdict : verdicts) {
        const auto found = algorithms.find(AlgorithmOf(verdict.entry));
        if (found == algorithms.end())
            continue;
        Validation& validation = found->second.validation;
        if (!verdict.passed)
            validation = Validation::Failed;
        else if (validation == Validation::NotValidated)
            validation = Validation::Passed;
    }
}

AlgorithmRank RankOf(const std::string& algorithm, const AlgorithmRuns& runs)
{
    AlgorithmRank rank{algorithm, {}, 0, runs.byRun.size(), runs.validation, std::nullopt};
    std::vector<double> ratios;
    std::vector<double> spreads;
    for (const auto& [run, figures] : runs.byRun) {
        ratios.push_back(figures.bestRatio);
        if (figures.spread)
            spreads.push_back(*figures.spread);
    }
    rank.medianRatio = Median(ratios);
    if (!spreads.empty())
        rank.alignmentSpread = Median(spreads);
    double fastestCopy = 0;
    for (const auto& [copy, copyRatios] : runs.copyRatios) {
        const double median = Median(copyRatios);
        if (rank.fastestCopy.empty() || median < fastestCopy) {
            rank.fastestCopy = copy;
            fastestCopy = median;
        }
    }
    return rank;
}

std::vector<double> RunRatios(const AlgorithmRuns& runs)
{
    std::vector<double> ratios;
    for (const auto& [run, figures] : runs.byRun)
        ratios.push_back(figures.bestRatio);
    return ratios;
}

// The winner and how far it leads the runner-up, if there is one.
TagWinnerRank WinnerOf(const AlgorithmRank& winner, const AlgorithmRuns& winnerRuns, const AlgorithmRank* runnerUp,
                       const AlgorithmRuns* runnerUpRuns)
{
    TagWinnerRank rank{winner.algorithm, winner.fastestCopy, true, false, std::nullopt, 0, std::nullopt};
    if (runnerUp == nullptr)
        return rank;
    rank.runnerUp = runnerUp->algorithm;
    rank.margin = winner.medianRatio > 0 ? runnerUp->medianRatio / winner.medianRatio - 1 : 0;
    const std::vector<double> ours = RunRatios(winnerRuns);
    const std::vector<double> theirs = RunRatios(*runnerUpRuns);
    rank.tooFewRuns = ours.size() < kFewestRunsForALead || theirs.size() < kFewestRunsForALead;
    if (rank.tooFewRuns) {
        rank.clear = false;
        return rank;
    }
    rank.pValue = MannWhitneyPValue(ours, theirs);
    rank.clear = *rank.pValue < kClearLeadPValue;
    return rank;
}

TagRanking RankTag(const TagRuns& tag)
{
    std::unordered_map<std::string, AlgorithmRuns> algorithms;
    for (std::size_t run = 0; run < tag.benchmarkRuns.size(); ++run)
        AddRun(algorithms, run, tag.benchmarkRuns[run]);
    AddVerdicts(algorithms, tag.verdicts);
    TagRanking ranking{tag.tag, tag.benchmarkRuns.size(), tag.validationRuns, {}, std::nullopt};
    for (const auto& [algorithm, runs] : algorithms)
        ranking.algorithms.push_back(RankOf(algorithm, runs));
    std::sort(ranking.algorithms.begin(), ranking.algorithms.end(), [](const AlgorithmRank& a, const AlgorithmRank& b) {
        return a.medianRatio != b.medianRatio ? a.medianRatio < b.medianRatio : a.algorithm < b.algorithm;
    });
    std::vector<const AlgorithmRank*> passed;
    for (const AlgorithmRank& rank : ranking.algorithms)
        if (rank.validation == Validation::Passed)
            passed.push_back(&rank);
    if (!passed.empty()) {
        const AlgorithmRank* runnerUp = passed.size() > 1 ? passed[1] : nullptr;
        ranking.winner = WinnerOf(*passed.front(), algorithms.at(passed.front()->algorithm), runnerUp,
                                  runnerUp != nullptr ? &algorithms.at(runnerUp->algorithm) : nullptr);
    }
    return ranking;
}

} // namespace

std::string AlgorithmOf(const std::string& entry)
{
    const std::size_t size = entry.size();
    if (size > 2 && entry[size - 2] == '_' && entry[size - 1] >= 'a' && entry[size - 1] <= 'd')
        return entry.substr(0, size - 2);
    return entry;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1)
        return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

std::string OverallValidationText(const OverallRank& rank)
{
    return "passed on " + std::to_string(rank.passedTags) + " of " + report::Counted(rank.tags, "tag");
}

std::string NoWinnerReason(const TagRanking& tag)
{
    if (tag.benchmarkRuns == 0)
        return "no benchmark run";
    if (tag.algorithms.empty())
        return "no benchmark run has a result of " + std::string(report::kReferenceName);
    if (tag.validationRuns == 0)
        return "no validation run";
    return "no algorithm passed validation here";
}

Rankings ComputeRankings(const std::vector<TagRuns>& tags)
{
    Rankings rankings;
    struct Overall {
        double logSum = 0;
        std::size_t tags = 0;
        std::size_t wins = 0;
        std::size_t passedTags = 0;
    };
    std::map<std::string, Overall> overall;
    for (const TagRuns& tag : tags) {
        rankings.tags.push_back(RankTag(tag));
        const TagRanking& ranking = rankings.tags.back();
        for (const AlgorithmRank& rank : ranking.algorithms) {
            if (rank.runs == 0 || rank.medianRatio <= 0)
                continue;
            Overall& entry = overall[rank.algorithm];
            entry.logSum += std::log(rank.medianRatio);
            ++entry.tags;
            entry.passedTags += rank.validation == Validation::Passed ? 1 : 0;
        }
        if (ranking.winner)
            ++overall[ranking.winner->algorithm].wins;
    }
    for (const auto& [algorithm, entry] : overall)
        rankings.overall.push_back(
            {algorithm, entry.tags == 0 ? 0 : std::exp(entry.logSum / static_cast<double>(entry.tags)), entry.tags,
             entry.wins, entry.passedTags});
    std::stable_sort(rankings.overall.begin(), rankings.overall.end(), [](const OverallRank& a, const OverallRank& b) {
        if (a.PassedEverywhere() != b.PassedEverywhere())
            return a.PassedEverywhere();
        return a.geometricMean < b.geometricMean;
    });
    return rankings;
}

} // namespace results
