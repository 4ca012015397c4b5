#pragma once

#include "report/ReportLines.h"
#include "report/RunLog.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace report {

// What one line of the report pane records: the run that wrote it, as data.
// The pane, the result file, the database row and the charts are each drawn
// from these records; the line is the pane's rendering of one.

// An entry Align Check listed with its alignment digit.
struct AlignmentListing {
    std::string displayName;
    char alignmentDigit = '0';

    bool operator==(const AlignmentListing&) const = default;
};

// A line no command wrote: text put into the pane as it stands.
struct OtherLine {
    std::string text;

    bool operator==(const OtherLine&) const = default;
};

// A Benchmark or Validate run's entry is its outcome, the one the JSON file keeps.
using ReportEntry = std::variant<BenchmarkOutcome, ValidationOutcome, AlignmentListing, OtherLine>;
// A report's records, in the order of its lines.
using ReportEntries = std::vector<ReportEntry>;

// A Benchmark run's entry: its result line's figures, or its failure.
BenchmarkOutcome BenchmarkOutcomeOf(const BenchmarkResult& result);

// The entry's report line (ResultLine, BenchmarkFailureLine, ValidationLine,
// AlignmentLine or the text).
std::string ReportLineOf(const ReportEntry& entry);

// Whether the entry's line reads back as this entry: a display name without
// a TAB and, for results, figures without a sign (as ReadResultLine reads
// them). The pane keeps any other entry as its line's text.
bool ReadsBack(const ReportEntry& entry);

// The entry whose line is exactly line; any other line is an OtherLine.
ReportEntry ReportEntryOf(std::string_view line);

// A result line's figures: a Benchmark run that gave its results.
const BenchmarkOutcome* ResultOf(const ReportEntry& entry);

// True for a Benchmark run whose timing failed.
bool IsBenchmarkFailure(const ReportEntry& entry);

} // namespace report
