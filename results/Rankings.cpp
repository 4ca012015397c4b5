/*
 * Ranks algorithms per tag and over the tags from benchmark runs, real-data runs and validation
 * verdicts; a smaller ratio ranks higher. For each tag RankTag lets AddRun and AddRealDataRun
 * gather figures in one map by algorithm name, then AddVerdicts marks the algorithms already
 * there, so it must come after them. RankOf reduces the gathered figures to medians, and WinnerOf
 * measures the best passed algorithm against the next. ComputeRankings repeats this per tag and
 * combines the medians into geometric means.
 */
#include "results/Rankings.h"

#include "candidates/EntryAlgorithm.h"
#include "report/CountedText.h"
#include "report/ReportLines.h"
#include "results/MannWhitney.h"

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
    // The slowest copy's total over the fastest copy's, so 1.0 means the copies ran alike. Absent
    // when the run has a single copy.
    std::optional<double> spread;
    // The best copy's figure over the reference's, per workload.
    std::optional<std::array<double, report::kWorkloadCount>> workloadRatios;
};

// What a tag's runs say of one algorithm. The maps by run index hold one entry per run in which
// the algorithm has a figure, so their size is its number of runs. The maps by copy name hold a
// list with one ratio per such run.
struct AlgorithmRuns {
    // Per run index of the tag: the algorithm's figures in that run.
    std::map<std::size_t, RunFigures> byRun;
    std::map<std::string, std::vector<double>> copyRatios;
    // The same over the real-data runs: the best copy's geometric mean per run, and each copy's.
    std::map<std::size_t, RunFigures> realDataByRun;
    std::map<std::string, std::vector<double>> realDataCopyRatios;
    // AddVerdicts moves this to Passed or Failed; without a verdict it stays as it is.
    Validation validation = Validation::NotValidated;
};

// The reference's fastest line of the run.
const EntryTotal* ReferenceLine(const std::vector<EntryTotal>& run)
{
    const EntryTotal* best = nullptr;
    // Lines with a total of zero or less are passed over, because the result is used as a divisor.
    // Null means the run has no usable reference line.
    for (const EntryTotal& line : run)
        if (line.entry == report::kReferenceName && line.total > 0 && (best == nullptr || line.total < best->total))
            best = &line;
    return best;
}

// A line's figures over the reference's, per workload; none where either lacks one.
std::optional<std::array<double, report::kWorkloadCount>> WorkloadRatios(const EntryTotal& line,
                                                                         const EntryTotal& reference)
{
    std::array<double, report::kWorkloadCount> ratios{};
    for (std::size_t workload = 0; workload < report::kWorkloadCount; ++workload) {
        // One missing workload drops the whole set, so a caller gets either a ratio for each
        // workload or none.
        if (line.weighted[workload] <= 0 || reference.weighted[workload] <= 0)
            return std::nullopt;
        ratios[workload] = static_cast<double>(line.weighted[workload]) / reference.weighted[workload];
    }
    return ratios;
}

// Divides the run's totals by the reference's total from the same run, which makes runs of
// different overall speed comparable. With a reference of 200 and two copies at 150 and 180, the
// copies get 0.75 and 0.9, the algorithm's best ratio is 0.75 and its spread is 180 / 150 = 1.2.
void AddRun(std::unordered_map<std::string, AlgorithmRuns>& algorithms, std::size_t runIndex,
            const std::vector<EntryTotal>& run)
{
    const EntryTotal* referenceLine = ReferenceLine(run);
    // Without a reference there is nothing to divide by, so the run adds nothing to any algorithm.
    if (referenceLine == nullptr)
        return;
    const std::int32_t reference = referenceLine->total;
    // Per algorithm, per copy: the copy's fastest line in this run.
    std::map<std::string, std::map<std::string, const EntryTotal*>> copies;
    for (const EntryTotal& line : run) {
        // try_emplace stores this line for a copy not seen before and otherwise returns the slot
        // already there. Best is a reference to that slot, so assigning to it below updates the
        // map. The pointers lead into run, which outlives the map.
        const EntryTotal*& best = copies[std::string(candidates::AlgorithmOf(line.entry, line.guest))]
                                      .try_emplace(line.entry, &line)
                                      .first->second;
        if (line.total < best->total)
            best = &line;
    }
    for (const auto& [algorithm, lines] : copies) {
        AlgorithmRuns& runs = algorithms[algorithm];
        // Lines has at least one element, since an algorithm enters the map together with its
        // first line.
        const EntryTotal* fastestLine = lines.begin()->second;
        std::int32_t slowest = fastestLine->total;
        for (const auto& [copy, line] : lines) {
            if (line->total < fastestLine->total)
                fastestLine = line;
            slowest = std::max(slowest, line->total);
            runs.copyRatios[copy].push_back(static_cast<double>(line->total) / reference);
        }
        const std::int32_t fastest = fastestLine->total;
        RunFigures figures{static_cast<double>(fastest) / reference, std::nullopt,
                           WorkloadRatios(*fastestLine, *referenceLine)};
        // A spread needs a second copy to compare with and a positive divisor.
        if (lines.size() > 1 && fastest > 0)
            figures.spread = static_cast<double>(slowest) / fastest;
        runs.byRun[runIndex] = figures;
    }
}

// Each copy's geometric mean over the run's workloads of its time over the
// fastest routine's time on that workload.
void AddRealDataRun(std::unordered_map<std::string, AlgorithmRuns>& algorithms, std::size_t runIndex,
                    const std::vector<RealDataFigure>& run)
{
    // The first pass finds the shortest time per workload over the run's entries; the second can
    // then divide by it.
    std::map<std::string, double> fastest;
    for (const RealDataFigure& figure : run) {
        // Written as a negated comparison so that NaN is passed over as well. The second loop uses
        // the same test, which guarantees that fastest.at finds its workload and that the
        // logarithm gets a positive number.
        if (!(figure.nanosecondsPerCall > 0))
            continue;
        const auto [place, added] = fastest.try_emplace(figure.workload, figure.nanosecondsPerCall);
        if (!added)
            place->second = std::min(place->second, figure.nanosecondsPerCall);
    }
    // The mean is taken over logarithms: ratios 1 and 4 give logs 0 and 1.386, their mean is
    // 0.693, and exp turns that into 2. A copy's mean covers just the workloads it has figures
    // for.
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
        // Real-data figures keep no guest mark: their entries count as the field's do.
        AlgorithmRuns& runs = algorithms[std::string(candidates::AlgorithmOf(copy, false))];
        runs.realDataCopyRatios[copy].push_back(mean);
        // The first copy of the algorithm creates the run's entry and later copies can only lower
        // it, so the entry ends as the best copy's mean.
        const auto [place, added] = runs.realDataByRun.try_emplace(runIndex, RunFigures{mean, std::nullopt, std::nullopt});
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
        // An empty name marks that no copy has been taken yet. On equal medians the copy first in
        // name order stays.
        if (fastest.first.empty() || median < fastest.second)
            fastest = {copy, median};
    }
    return fastest;
}

// A failure is final: passed, failed, passed ends as Failed, because Passed is set only over
// NotValidated.
void AddVerdicts(std::unordered_map<std::string, AlgorithmRuns>& algorithms, const std::vector<EntryVerdict>& verdicts)
{
    for (const EntryVerdict& verdict : verdicts) {
        const auto found = algorithms.find(std::string(candidates::AlgorithmOf(verdict.entry, verdict.guest)));
        // An algorithm without a figure in this tag is not added for its verdict alone.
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
    AlgorithmRank rank{algorithm, {}, 0, runs.byRun.size(), runs.validation, std::nullopt, std::nullopt, {},
                       std::nullopt};
    std::vector<double> ratios;
    std::vector<double> spreads;
    std::array<std::vector<double>, report::kWorkloadCount> workloads;
    // The workload medians are given only if each run had a full set. Starting from false for no
    // runs keeps an algorithm without benchmark runs from getting medians of nothing.
    bool everyWorkload = !runs.byRun.empty();
    for (const auto& [run, figures] : runs.byRun) {
        ratios.push_back(figures.bestRatio);
        if (figures.spread)
            spreads.push_back(*figures.spread);
        everyWorkload = everyWorkload && figures.workloadRatios;
        for (std::size_t workload = 0; figures.workloadRatios && workload < report::kWorkloadCount; ++workload)
            workloads[workload].push_back((*figures.workloadRatios)[workload]);
    }
    if (everyWorkload) {
        rank.workloadRatios.emplace();
        for (std::size_t workload = 0; workload < report::kWorkloadCount; ++workload)
            (*rank.workloadRatios)[workload] = Median(workloads[workload]);
    }
    // The median of each run's best ratio, whichever copy gave it. Copy X at 0.7, 1.0, 1.0 and
    // copy Y at 1.0, 0.8, 0.9 give bests of 0.7, 0.8, 0.9 and so 0.8, while the fastest copy named
    // below is Y with a median of 0.9. With no runs the result is 0.
    rank.medianRatio = Median(ratios);
    if (!spreads.empty())
        rank.alignmentSpread = Median(spreads);
    rank.fastestCopy = FastestCopy(runs.copyRatios).first;
    // Here the ratio is the named copy's own median, unlike the benchmark ratio above.
    if (!runs.realDataCopyRatios.empty())
        std::tie(rank.realDataFastestCopy, rank.realDataRatio) = FastestCopy(runs.realDataCopyRatios);
    return rank;
}

std::vector<double> RunRatios(const std::map<std::size_t, RunFigures>& byRun)
{
    std::vector<double> ratios;
    for (const auto& [run, figures] : byRun)
        ratios.push_back(figures.bestRatio);
    return ratios;
}

// One side of a lead: an algorithm's name, its fastest copy, its median ratio and its ratio per run.
struct Contender {
    // The names and runs are references, so a Contender must not outlive the ranking and the map
    // it was made from.
    const std::string& algorithm;
    const std::string& copy;
    double ratio;
    const std::map<std::size_t, RunFigures>& byRun;
};

// The winner and how far it leads the runner-up, if there is one.
TagWinnerRank WinnerOf(const Contender& winner, const std::optional<Contender>& runnerUp)
{
    // Starts as a clear win with no margin, which is the answer when nobody else passed.
    TagWinnerRank rank{winner.algorithm, winner.copy, true, false, std::nullopt, 0, std::nullopt};
    if (!runnerUp)
        return rank;
    rank.runnerUp = runnerUp->algorithm;
    // How much larger the runner-up's ratio is: 0.84 against 0.80 gives 0.05, a lead of 5%. A
    // winner's ratio of 0 cannot be divided by and gives 0.
    rank.margin = winner.ratio > 0 ? runnerUp->ratio / winner.ratio - 1 : 0;
    const std::vector<double> ours = RunRatios(winner.byRun);
    const std::vector<double> theirs = RunRatios(runnerUp->byRun);
    rank.tooFewRuns = ours.size() < kFewestRunsForALead || theirs.size() < kFewestRunsForALead;
    // With too few runs on either side no test is made: the lead is not clear and the p-value
    // stays empty.
    if (rank.tooFewRuns) {
        rank.clear = false;
        return rank;
    }
    // The samples are each side's best ratio per run, so the test weighs the scatter between runs
    // and not just the two medians.
    rank.pValue = MannWhitneyPValue(ours, theirs);
    rank.clear = *rank.pValue < kClearLeadPValue;
    return rank;
}

TagRanking RankTag(const TagRuns& tag, const std::vector<std::vector<RealDataFigure>>& realDataRuns)
{
    std::unordered_map<std::string, AlgorithmRuns> algorithms;
    for (std::size_t run = 0; run < tag.benchmarkRuns.size(); ++run)
        AddRun(algorithms, run, tag.benchmarkRuns[run]);
    for (std::size_t run = 0; run < realDataRuns.size(); ++run)
        AddRealDataRun(algorithms, run, realDataRuns[run]);
    AddVerdicts(algorithms, tag.verdicts);
    // These counts include runs that gave no figures, such as a benchmark run without the
    // reference.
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
        // The name decides between equal ratios. The algorithms come from an unordered map, so
        // without it their order could change between builds.
        return a.medianRatio != b.medianRatio ? a.medianRatio < b.medianRatio : a.algorithm < b.algorithm;
    });
    // Keeps the ranking's order, so the front is the best passed algorithm. The pointers lead into
    // ranking.algorithms, which must not be sorted or grown from here on.
    std::vector<const AlgorithmRank*> passed;
    for (const AlgorithmRank& rank : ranking.algorithms)
        if (rank.validation == Validation::Passed)
            passed.push_back(&rank);
    if (!passed.empty()) {
        const AlgorithmRank& winner = *passed.front();
        const auto contender = [&](const AlgorithmRank& rank) {
            return Contender{rank.algorithm, rank.fastestCopy, rank.medianRatio, algorithms.at(rank.algorithm).byRun};
        };
        std::optional<Contender> runnerUp;
        // Algorithms without benchmark runs sort last, so if the second passed one has none, no
        // later one has any either. They can be neither runner-up nor winner here.
        if (passed.size() > 1 && passed[1]->runs > 0)
            runnerUp.emplace(contender(*passed[1]));
        if (winner.runs > 0)
            ranking.winner = WinnerOf(contender(winner), runnerUp);
    }
    std::vector<const AlgorithmRank*> passedOnData;
    for (const AlgorithmRank* rank : passed)
        if (rank->realDataRatio)
            passedOnData.push_back(rank);
    // The benchmark order may differ from the real-data order, so the passed algorithms are sorted
    // again; equal ratios keep their benchmark order.
    std::stable_sort(passedOnData.begin(), passedOnData.end(), [](const AlgorithmRank* a, const AlgorithmRank* b) {
        return *a->realDataRatio < *b->realDataRatio;
    });
    if (!passedOnData.empty()) {
        const auto contender = [&](const AlgorithmRank& rank) {
            return Contender{rank.algorithm, rank.realDataFastestCopy, *rank.realDataRatio,
                             algorithms.at(rank.algorithm).realDataByRun};
        };
        std::optional<Contender> runnerUp;
        if (passedOnData.size() > 1)
            runnerUp.emplace(contender(*passedOnData[1]));
        ranking.realDataWinner = WinnerOf(contender(*passedOnData.front()), runnerUp);
    }
    return ranking;
}

} // namespace

// Takes its values by copy, because nth_element reorders them. An empty list gives 0, which RankOf
// relies on for algorithms without benchmark runs.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1)
        return upper;
    // nth_element leaves nothing larger in front of the middle, so the lower of the two middle
    // values is the maximum there. For 4, 1, 3, 2 the upper is 3, the lower 2 and the median 2.5.
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

std::string OverallValidationText(const OverallRank& rank)
{
    return "passed on " + std::to_string(rank.passedTags) + " of " + report::Counted(rank.tags, "tag");
}

// Tests the conditions in the order in which the data is needed, so the text names the first one
// that is lacking.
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

Rankings ComputeRankings(const std::vector<TagRuns>& tags, const std::vector<TagRealData>& realData)
{
    // Declared outside the lambda, which returns a reference to it for a tag without real data.
    const std::vector<std::vector<RealDataFigure>> none;
    const auto realDataOf = [&realData, &none](const std::string& tag) -> const std::vector<std::vector<RealDataFigure>>& {
        for (const TagRealData& each : realData)
            if (each.tag == tag)
                return each.runs;
        return none;
    };
    // Tags with real data alone are added after the others, with no benchmark runs and no
    // verdicts. Their algorithms are therefore ranked but stay not validated, and such a tag has
    // no winner.
    std::vector<TagRuns> ranked = tags;
    for (const TagRealData& each : realData)
        if (std::none_of(tags.begin(), tags.end(), [&each](const TagRuns& tag) { return tag.tag == each.tag; }))
            ranked.push_back({each.tag, {}, {}, 0});
    Rankings rankings;
    struct Overall {
        double logSum = 0;
        std::size_t tags = 0;
        std::size_t wins = 0;
        std::size_t passedTags = 0;
    };
    std::map<std::string, Overall> overall;
    for (const TagRuns& tag : ranked) {
        rankings.tags.push_back(RankTag(tag, realDataOf(tag.tag)));
        // Valid until the next push_back to rankings.tags, so it is used within this turn of the
        // loop only.
        const TagRanking& ranking = rankings.tags.back();
        for (const AlgorithmRank& rank : ranking.algorithms) {
            // A ratio of 0 has no logarithm, and an algorithm without benchmark runs has no ratio
            // to count. The number of tags is thus the number with a usable ratio, and it may
            // differ between algorithms.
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
    // A winner whose ratio was 0 gets an entry from its win alone, with no tags; the test for zero
    // tags avoids dividing by that count.
    for (const auto& [algorithm, entry] : overall)
        rankings.overall.push_back(
            {algorithm, entry.tags == 0 ? 0 : std::exp(entry.logSum / static_cast<double>(entry.tags)), entry.tags,
             entry.wins, entry.passedTags});
    // Algorithms that passed everywhere come before the rest, even before one with a smaller mean.
    // Equal means stay in name order, since the map delivered them so and the sort is stable.
    std::stable_sort(rankings.overall.begin(), rankings.overall.end(), [](const OverallRank& a, const OverallRank& b) {
        if (a.PassedEverywhere() != b.PassedEverywhere())
            return a.PassedEverywhere();
        return a.geometricMean < b.geometricMean;
    });
    return rankings;
}

} // namespace results
