#include "frontends/charts/ChartData.h"

#include "report/ReportLines.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>

namespace charts {
namespace {

std::optional<int> Figure(std::string_view field)
{
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || field.front() == '-' || error != std::errc{} || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

// name, digit, three weighted times and their total; anything else is no result line.
std::optional<ResultBar> ParseResultLine(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    if (fields.size() != 6)
        return std::nullopt;
    ResultBar bar;
    for (std::size_t index = 0; index < 3; ++index) {
        const std::optional<int> figure = Figure(fields[2 + index]);
        if (!figure)
            return std::nullopt;
        bar.weighted[index] = *figure;
    }
    const std::optional<int> total = Figure(fields[5]);
    if (!total)
        return std::nullopt;
    bar.total = *total;
    bar.displayName = std::string(fields[0]);
    bar.label = bar.displayName;
    const std::size_t familyStart = bar.displayName.find('_');
    if (familyStart != std::string::npos)
        bar.family = bar.displayName.substr(familyStart + 1, bar.displayName.find('_', familyStart + 1) - familyStart - 1);
    return bar;
}

std::vector<ResultBar> ResultLines(const std::vector<std::string>& reportLines)
{
    std::vector<ResultBar> bars;
    for (const std::string& line : reportLines)
        if (auto bar = ParseResultLine(line))
            bars.push_back(std::move(*bar));
    return bars;
}

// The copies of one algorithm share a group; any other entry is a group of its own.
std::string GroupOf(const ResultBar& bar)
{
    return report::IsAlignmentCopy(bar.displayName) ? std::string(report::AlgorithmName(bar.displayName))
                                                          : bar.displayName;
}

double Quantile(const std::vector<int>& ascending, double fraction)
{
    const double position = fraction * static_cast<double>(ascending.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, ascending.size() - 1);
    return ascending[below] + (position - static_cast<double>(below)) * (ascending[above] - ascending[below]);
}

} // namespace

std::vector<ResultBar> BenchmarkBars(const std::vector<std::string>& reportLines)
{
    std::vector<ResultBar> bars = ResultLines(reportLines);
    std::map<std::string, int> repeats;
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
        if (leftGroup != rightGroup)
            return leftGroup < rightGroup;
        return left.total < right.total;
    });
    return bars;
}

std::size_t FailureLineCount(const std::vector<std::string>& reportLines)
{
    return static_cast<std::size_t>(std::count_if(reportLines.begin(), reportLines.end(), [](const std::string& line) {
        const std::string_view digit = report::LineAlignmentDigit(line);
        return !digit.empty() && line == report::BenchmarkFailureLine(report::DisplayName(line), digit.front());
    }));
}

std::vector<EntrySpread> RepeatedResults(const std::vector<std::string>& reportLines)
{
    std::vector<EntrySpread> entries;
    for (const ResultBar& bar : ResultLines(reportLines)) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const EntrySpread& entry) { return entry.displayName == bar.displayName; });
        if (it == entries.end())
            it = entries.insert(entries.end(), EntrySpread{bar.displayName, {}, 0, 0, 0, 0});
        it->totals.push_back(bar.total);
    }
    std::erase_if(entries, [](const EntrySpread& entry) { return entry.totals.size() < 2; });
    for (EntrySpread& entry : entries) {
        std::sort(entry.totals.begin(), entry.totals.end());
        entry.lowerQuartile = Quantile(entry.totals, 0.25);
        entry.median = Quantile(entry.totals, 0.5);
        entry.upperQuartile = Quantile(entry.totals, 0.75);
        const double smallest = entry.totals.front();
        const double largest = entry.totals.back();
        entry.spreadPercent = smallest + largest > 0 ? 100.0 * (largest - smallest) / ((largest + smallest) / 2) : 0;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const EntrySpread& left, const EntrySpread& right) {
        return left.totals.front() < right.totals.front();
    });
    return entries;
}

} // namespace charts
