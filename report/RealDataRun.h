#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace report {

// A real-data benchmark run as plain data: every output (the table, the JSON
// file, the database, the window) is rendered from it.

// One workload, a column of the table.
struct RealDataWorkloadRecord {
    std::string name;
    std::string description;
    // Shown as bytes per nanosecond rather than nanoseconds per call.
    bool longStrings = false;
    // Calls per timing (every pair in both orders) and the bytes each call
    // must read from each string.
    std::int64_t calls = 0;
    double bytesPerCall = 0;
};

// One routine on one workload: nanoseconds per call of every repetition, in
// order, and their quartiles.
struct RealDataCell {
    std::vector<double> nanosecondsPerCall;
    double lower = 0;
    double median = 0;
    double upper = 0;
};

// One routine, a row of the table. An outside row (the C library's routine)
// was never validated and never counts as fastest. A routine that failed
// has no cells, only its failure: "failed on <workload>: <reason>".
struct RealDataRow {
    std::string displayName;
    char alignmentDigit = '0';
    bool outside = false;
    std::vector<RealDataCell> cells; // one per workload, in column order
    std::string failure = {};
};

struct RealDataRun {
    std::vector<RealDataWorkloadRecord> workloads;
    std::vector<RealDataRow> rows;
    int repetitions = 0;
    // The processor the timing thread was pinned to; none when pinning failed.
    std::optional<int> processor;
};

// Per workload, the row with the smallest median that is not an outside row;
// none for a column without such a row.
std::vector<std::optional<std::size_t>> FastestRows(const RealDataRun& run);

// A cell as the table shows it, "12.34 (3%)": nanoseconds per call, or bytes
// per nanosecond for long strings, the median with the spread between the
// quartiles in percent of it.
std::string RealDataCellText(const RealDataWorkloadRecord& workload, const RealDataCell& cell);

// The table on standard output: a row per routine, a column per workload
// (nanoseconds per call, or bytes per nanosecond for long strings, each the
// median with the spread between the quartiles in percent of it), the
// fastest of each column marked with '*', then a line per routine that
// failed ("<name> failed on <workload>: <reason>"), then lines that say so.
std::string RealDataTableText(const RealDataRun& run);

} // namespace report
