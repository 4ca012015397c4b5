/*
 * Turns the report's entries into the figures that the charts draw. Bars and spreads both start
 * from one list, the runs with a result in report order: one path labels and sorts them, the other
 * gathers their totals by display name and works out quartiles. No state is kept between calls, so
 * the outcome depends on the entries passed in alone.
 */
#include "frontends/charts/ChartData.h"

#include "candidates/EntryAlgorithm.h"
#include "report/ReportEntry.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace charts {
namespace {

// A Benchmark run's results as a bar.
ResultBar BarOf(const report::BenchmarkOutcome& run)
{
    ResultBar bar;
    bar.weighted = run.weighted;
    bar.total = run.total;
    bar.displayName = run.displayName;
    bar.label = bar.displayName;
    const std::size_t familyStart = bar.displayName.find('_');
    // In "StrIComp_QVR_Pas_6_a" the underscores stand at 8 and 12, so 3 characters from 9 give
    // "QVR". Without a second underscore the count becomes huge and substr stops at the end of the
    // name.
    if (familyStart != std::string::npos)
        bar.family = bar.displayName.substr(familyStart + 1, bar.displayName.find('_', familyStart + 1) - familyStart - 1);
    return bar;
}

std::vector<ResultBar> ResultBarsOf(const report::ReportEntries& entries)
{
    std::vector<ResultBar> bars;
    for (const report::ReportEntry& entry : entries)
        if (const report::BenchmarkOutcome* run = report::ResultOf(entry))
            bars.push_back(BarOf(*run));
    return bars;
}

// The copies of one algorithm share a group; any other entry is a group of its own.
std::string GroupOf(const ResultBar& bar)
{
    return std::string(candidates::AlgorithmOf(bar.displayName));
}

// Interpolates between the two nearest values: for 100, 110, 130, 150 and fraction 0.25 the
// position is 0.75, giving 100 + 0.75 * 10 = 107.5. The list must be sorted and not empty, since
// size() - 1 would wrap around.
double Quantile(const std::vector<int>& ascending, double fraction)
{
    const double position = fraction * static_cast<double>(ascending.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, ascending.size() - 1);
    return ascending[below] + (position - static_cast<double>(below)) * (ascending[above] - ascending[below]);
}

} // namespace

std::vector<ResultBar> BenchmarkBars(const report::ReportEntries& entries)
{
    std::vector<ResultBar> bars = ResultBarsOf(entries);
    std::map<std::string, int> repeats;
    // Numbered before the sort, so "#2" means second in the report, not second in the chart.
    for (ResultBar& bar : bars)
        if (const int seen = ++repeats[bar.displayName]; seen > 1)
            bar.label += " #" + std::to_string(seen);

    std::map<std::string, int> groupBest;
    for (const ResultBar& bar : bars) {
        const auto [it, inserted] = groupBest.emplace(GroupOf(bar), bar.total);
        if (!inserted)
            it->second = std::min(it->second, bar.total);
    }
    std::stable_sort(bars.begin(), bars.end(), [&](const ResultBar& left, const ResultBar& right) {
        const std::string leftGroup = GroupOf(left);
        const std::string rightGroup = GroupOf(right);
        const int leftBest = groupBest.at(leftGroup);
        const int rightBest = groupBest.at(rightGroup);
        if (leftBest != rightBest)
            return leftBest < rightBest;
        // Two groups with the same best total are kept apart by name; otherwise their bars would
        // mix.
        if (leftGroup != rightGroup)
            return leftGroup < rightGroup;
        return left.total < right.total;
    });
    return bars;
}

std::size_t FailureLineCount(const report::ReportEntries& entries)
{
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), report::IsBenchmarkFailure));
}

std::vector<EntrySpread> RepeatedResults(const report::ReportEntries& report)
{
    std::vector<EntrySpread> entries;
    for (const ResultBar& bar : ResultBarsOf(report)) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const EntrySpread& entry) { return entry.displayName == bar.displayName; });
        if (it == entries.end())
            it = entries.insert(entries.end(), EntrySpread{bar.displayName, {}, 0, 0, 0, 0});
        it->totals.push_back(bar.total);
    }
    // Must come before the quartiles: a name seen once has no spread to show.
    std::erase_if(entries, [](const EntrySpread& entry) { return entry.totals.size() < 2; });
    for (EntrySpread& entry : entries) {
        std::sort(entry.totals.begin(), entry.totals.end());
        entry.lowerQuartile = Quantile(entry.totals, 0.25);
        entry.median = Quantile(entry.totals, 0.5);
        entry.upperQuartile = Quantile(entry.totals, 0.75);
        const double smallest = entry.totals.front();
        const double largest = entry.totals.back();
        // Measured against the midpoint of the extremes: 100 and 110 give 100 * 10 / 105, about
        // 9.5 percent. The test avoids dividing by zero when both totals are 0.
        entry.spreadPercent = smallest + largest > 0 ? 100.0 * (largest - smallest) / ((largest + smallest) / 2) : 0;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const EntrySpread& left, const EntrySpread& right) {
        return left.totals.front() < right.totals.front();
    });
    return entries;
}

} // namespace charts
