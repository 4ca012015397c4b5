#pragma once

#include "report/ReportEntry.h"

#include <array>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

namespace charts {

// One result line of the report as a bar.
struct ResultBar {
    std::string label; // the display name; a repeated one gets " #2", " #3", ...
    std::string displayName;
    std::string family; // the family tag, "QVR" in "StrIComp_QVR_Pas_6_a"
    std::array<std::int32_t, report::kWorkloadCount> weighted{}; // in workload order
    int total = 0;

    bool operator==(const ResultBar&) const = default;
};

// The report's Benchmark runs that gave results (other records are left out), ordered for the
// chart: the alignment copies of one algorithm stand together, groups in
// order of their smallest total, lines within a group by total; equal totals
// keep the report's order.
std::vector<ResultBar> BenchmarkBars(const report::ReportEntries& entries);

// The report's Benchmark runs whose timing failed, which have no figures to draw.
std::size_t FailureLineCount(const report::ReportEntries& entries);

// The totals of one entry that the report holds more than once.
struct EntrySpread {
    std::string displayName;
    std::vector<int> totals; // ascending
    double lowerQuartile = 0;
    double median = 0;
    double upperQuartile = 0;
    double spreadPercent = 0; // of the smallest and largest total, as the spread display computes it

    bool operator==(const EntrySpread&) const = default;
};

// Every entry with two or more result lines, in order of its smallest total.
std::vector<EntrySpread> RepeatedResults(const report::ReportEntries& report);

} // namespace charts
