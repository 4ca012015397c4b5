#include "results/Rankings.h"

#include "report/ReportLines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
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
    // The same over the real-data runs: the best copy's geometric mean per run, and each copy's.
    std::map<std::size_t, RunFigures> realDataByRun;
    std::map<std::string, std::vector<double>> realDataCopyRatios;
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

// Each copy's geometric mean over the run's workloads of its time over the
// fastest routine's time on that workload.
void AddRealDataRun(std::unordered_map<std::string, AlgorithmRuns>& algorithms, std::size_t runIndex,
                    const std::vector<RealDataFigure>& run)
{
    std::map<std::string, double> fastest;
    for (const RealDataFigure& figure : run) {
        if (!(figure.nanosecondsPerCall > 0))
            continue;
        const auto [place, added] = fastest.try_emplace(figure.workload, figure.nanosecondsPerCall);
        if (!added)
            place->second = std::min(place->second, figure.nanosecondsPerCall);
    }
    struct LogSum {
        double sum = 0;
        std::size_t count = 0;
    };
    std::map<std::string, LogSum> copies;
    for (const RealDataFigure& figure : run) {
        if (!(figure.nanosecondsPerCall > 0))
            continue;
        LogSum& copy = copies[figure.entry];
        copy.sum += std::log(figure.nanosecondsPerCall / fastest.at(figure.workload));
        ++copy.count;
    }
    for (const auto& [copy, logs] : copies) {
        const double mean = std::exp(logs.sum / static_cast<double>(logs.count));
        AlgorithmRuns& runs = algorithms[AlgorithmOf(copy)];
        runs.realDataCopyRatios[copy].push_back(mean);
        const auto [place, added] = runs.realDataByRun.try_emplace(runIndex, RunFigures{mean, std::nullopt});
        if (!added)
            place->second.bestRatio = std::min(place->second.bestRatio, mean);
    }
}

// The copy whose ratios have the smallest median, and that median; none for no copies.
std::pair<std::string, double> FastestCopy(const std::map<std::string, std::vector<double>>& copyRatios)
{
    std::pair<std::string, double> fastest;
    for (const auto& [copy, ratios] : copyRatios) {
        const double median = Median(ratios);
        if (fastest.first.empty() || median < fastest.second)
            fastest = {copy, median};
    }
    return fastest;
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
    AlgorithmRank rank{algorithm, {}, 0, runs.byRun.size(), runs.validation, std::nullopt, std::nullopt, {}};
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
    rank.fastestCopy = FastestCopy(runs.copyRatios).first;
    if (!runs.realDataCopyRatios.empty())
        std::tie(rank.realDataFastestCopy, rank.realDataRatio) = FastestCopy(runs.realDataCopyRatios);
    return rank;
}

// True when the winner's best copy beat the runner-up's in every run that timed both, and there was one.
bool BeatsInEveryRun(const std::map<std::size_t, RunFigures>& winner, const std::map<std::size_t, RunFigures>& runnerUp)
{
    bool shared = false;
    for (const auto& [run, figures] : winner) {
        const auto other = runnerUp.find(run);
        if (other == runnerUp.end())
            continue;
        if (!(figures.bestRatio < other->second.bestRatio))
            return false;
        shared = true;
    }
    return shared;
}

TagRanking RankTag(const TagRuns& tag, const std::vector<std::vector<RealDataFigure>>& realDataRuns)
{
    std::unordered_map<std::string, AlgorithmRuns> algorithms;
    for (std::size_t run = 0; run < tag.benchmarkRuns.size(); ++run)
        AddRun(algorithms, run, tag.benchmarkRuns[run]);
    for (std::size_t run = 0; run < realDataRuns.size(); ++run)
        AddRealDataRun(algorithms, run, realDataRuns[run]);
    AddVerdicts(algorithms, tag.verdicts);
    TagRanking ranking{tag.tag, tag.benchmarkRuns.size(), tag.validationRuns, {}, std::nullopt, realDataRuns.size(),
                       std::nullopt};
    for (const auto& [algorithm, runs] : algorithms)
        ranking.algorithms.push_back(RankOf(algorithm, runs));
    // Algorithms timed only on real data follow those with a Benchmark All ratio, in their real-data order.
    std::sort(ranking.algorithms.begin(), ranking.algorithms.end(), [](const AlgorithmRank& a, const AlgorithmRank& b) {
        if ((a.runs == 0) != (b.runs == 0))
            return b.runs == 0;
        if (a.runs == 0 && a.realDataRatio != b.realDataRatio)
            return a.realDataRatio < b.realDataRatio;
        return a.medianRatio != b.medianRatio ? a.medianRatio < b.medianRatio : a.algorithm < b.algorithm;
    });
    std::vector<const AlgorithmRank*> passed;
    for (const AlgorithmRank& rank : ranking.algorithms)
        if (rank.validation == Validation::Passed)
            passed.push_back(&rank);
    if (!passed.empty()) {
        const AlgorithmRank& winner = *passed.front();
        const bool clear = passed.size() == 1 || BeatsInEveryRun(algorithms.at(winner.algorithm).byRun,
                                                                 algorithms.at(passed[1]->algorithm).byRun);
        if (winner.runs > 0)
            ranking.winner = TagWinnerRank{winner.algorithm, winner.fastestCopy, clear};
    }
    std::vector<const AlgorithmRank*> passedOnData;
    for (const AlgorithmRank* rank : passed)
        if (rank->realDataRatio)
            passedOnData.push_back(rank);
    std::stable_sort(passedOnData.begin(), passedOnData.end(), [](const AlgorithmRank* a, const AlgorithmRank* b) {
        return *a->realDataRatio < *b->realDataRatio;
    });
    if (!passedOnData.empty()) {
        const AlgorithmRank& winner = *passedOnData.front();
        const bool clear = passedOnData.size() == 1 ||
                           BeatsInEveryRun(algorithms.at(winner.algorithm).realDataByRun,
                                           algorithms.at(passedOnData[1]->algorithm).realDataByRun);
        ranking.realDataWinner = TagWinnerRank{winner.algorithm, winner.realDataFastestCopy, clear};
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

Rankings ComputeRankings(const std::vector<TagRuns>& tags, const std::vector<TagRealData>& realData)
{
    const std::vector<std::vector<RealDataFigure>> none;
    const auto realDataOf = [&realData, &none](const std::string& tag) -> const std::vector<std::vector<RealDataFigure>>& {
        for (const TagRealData& each : realData)
            if (each.tag == tag)
                return each.runs;
        return none;
    };
    std::vector<TagRuns> ranked = tags;
    for (const TagRealData& each : realData)
        if (std::none_of(tags.begin(), tags.end(), [&each](const TagRuns& tag) { return tag.tag == each.tag; }))
            ranked.push_back({each.tag, {}, {}, 0});
    Rankings rankings;
    struct Overall {
        double logSum = 0;
        std::size_t tags = 0;
        std::size_t wins = 0;
    };
    std::map<std::string, Overall> overall;
    for (const TagRuns& tag : ranked) {
        rankings.tags.push_back(RankTag(tag, realDataOf(tag.tag)));
        const TagRanking& ranking = rankings.tags.back();
        for (const AlgorithmRank& rank : ranking.algorithms) {
            if (rank.runs == 0 || rank.medianRatio <= 0)
                continue;
            Overall& entry = overall[rank.algorithm];
            entry.logSum += std::log(rank.medianRatio);
            ++entry.tags;
        }
        if (ranking.winner)
            ++overall[ranking.winner->algorithm].wins;
    }
    for (const auto& [algorithm, entry] : overall)
        rankings.overall.push_back(
            {algorithm, entry.tags == 0 ? 0 : std::exp(entry.logSum / static_cast<double>(entry.tags)), entry.tags,
             entry.wins});
    std::stable_sort(rankings.overall.begin(), rankings.overall.end(),
                     [](const OverallRank& a, const OverallRank& b) { return a.geometricMean < b.geometricMean; });
    return rankings;
}

} // namespace results
