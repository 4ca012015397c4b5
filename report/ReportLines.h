#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// Every line the commands write into the report pane starts with the entry's
// display name, a TAB and its alignment digit; further fields follow after
// TABs. This file owns how those lines are written and read.

// The reference's display name: entry 0 of the field, the routine every
// other entry is measured against.
inline constexpr std::string_view kReferenceName = "StrIComp_RTL";

// ---- writing ----

// "<display name>\t<alignment digit>\tPassed" (or "Failed").
std::string ValidationLine(std::string_view displayName, char alignmentDigit, bool passed);

// Align Check's line: "<display name>\t<alignment digit>".
std::string AlignmentLine(std::string_view displayName, char alignmentDigit);

// The three workloads, in the order they are timed and written.
enum class Workload { MixedStrings, PrefixChain, Names };
inline constexpr std::size_t kWorkloadCount = 3;
// The workloads' short names, indexed by Workload: what the JSON rows and the charts call them.
inline constexpr std::array<std::string_view, kWorkloadCount> kWorkloadNames = {"mixed", "prefix", "names"};

struct WorkloadTiming {
    // Counter ticks of each repetition, in the order they ran.
    std::vector<std::int64_t> repetitions;
    // The smallest repetition in the workload's weighted unit: its result.
    std::int32_t weighted = 0;
    // The thread CPU time of each repetition in nanoseconds; empty when it
    // could not be read.
    std::vector<std::int64_t> cpuNanoseconds;
};

// One Benchmark run of one entry: everything its line is made of, and the
// raw repetitions behind the results.
struct BenchmarkResult {
    std::string displayName;
    char alignmentDigit = '0';
    // Counter ticks per second, to read the repetitions as time.
    std::int64_t counterFrequency = 0;
    // Indexed by Workload; the workloads timed before a timing error keep
    // their values, the later ones stay empty.
    std::array<WorkloadTiming, kWorkloadCount> workloads{};
    // The sum of the three results, wrapped to 32 bits as each result is.
    std::int32_t total = 0;
    // Set when timing stopped with an error; its message.
    std::optional<std::string> timingError;
    // Set when a spread analysis raised after a good timing; its message.
    // The result line stands.
    std::optional<std::string> analysisError;

    WorkloadTiming& operator[](Workload workload) { return workloads[static_cast<std::size_t>(workload)]; }
    const WorkloadTiming& operator[](Workload workload) const { return workloads[static_cast<std::size_t>(workload)]; }
};

// The result line "<name>\t<digit>\t<mixed>\t<prefix>\t<names>\t<total>", or
// the failure line when the timing failed.
std::string BenchmarkLine(const BenchmarkResult& result);

// "<display name>\t<alignment digit>\tFailed\t9999\t9999\t9999": a run that
// ended with an error. Its last field sorts it after every real result.
std::string BenchmarkFailureLine(std::string_view displayName, char alignmentDigit);

// ---- reading whole lines ----

// The fields of a result line (name, digit, the workloads' results, total)
// and of a validation line (name, digit, verdict).
inline constexpr std::size_t kResultLineFields = 2 + kWorkloadCount + 1;
inline constexpr std::size_t kValidationLineFields = 3;

// What a result line says; the views point into the line.
struct ResultFigures {
    std::string_view displayName;
    // The field after the name, as it stands (one character in every line this program writes).
    std::string_view alignmentDigit;
    std::array<std::int32_t, kWorkloadCount> weighted{};
    std::int32_t total = 0;
};

// The figures of a result line: kResultLineFields fields, the last four unsigned decimal
// numbers that fit 32 bits. Nothing for any other line, failure lines included.
std::optional<ResultFigures> ReadResultLine(std::string_view line);

// The verdict of a validation line (three fields, the last "Passed" or
// "Failed"): true when it passed. Nothing for any other line.
std::optional<bool> ReadValidationVerdict(std::string_view line);

// True for the failure line a Benchmark run ends on when its timing failed.
bool IsBenchmarkFailureLine(std::string_view line);

// True for Align Check's line: two fields, the second one character.
bool IsAlignmentLine(std::string_view line);

// ---- reading fields ----
// A line without a TAB has an empty display name and digit, and its last
// field is the whole line. The views point into the line.

// The number of TAB-separated fields.
std::size_t FieldCount(std::string_view line);
// Everything before the first TAB.
std::string_view DisplayName(std::string_view line);
// The one character after the first TAB; empty when there is none.
std::string_view LineAlignmentDigit(std::string_view line);
// Everything after the last TAB: the sort value's text.
std::string_view LastField(std::string_view line);
// At most the first five characters of the last field: what the spread
// analyses read as a line's total.
std::string_view TotalText(std::string_view line);
// The name Align Check groups a line under and shows: the display name less
// its last two characters for lines with an underscore anywhere; other lines
// keep the whole name. (Which algorithm an entry's figures count for is
// candidates::AlgorithmOf's to say.)
std::string_view AlignCheckAlgorithmName(std::string_view line);

// text as a decimal number with the given separator: optional blanks around,
// optional sign, digits with an optional fraction, optional exponent.
// Nothing when it is not such a number.
std::optional<double> ReadDecimal(std::string_view text, char decimalSeparator);

} // namespace report
