#pragma once

#include "report/MachineDescription.h"
#include "report/ReportLines.h"
#include "report/RunHeader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace results {

// What one report line of a stored run says.
enum class LineOutcome { Passed, Failed, Result, BenchmarkFailure };

struct RunLine {
    std::string entry; // the display name
    std::string digit; // the alignment digit
    LineOutcome outcome = LineOutcome::Result;
    // The weighted values and the total; only for a Result.
    std::array<std::int32_t, report::kWorkloadCount> weighted{};
    std::int32_t total = 0;

    bool operator==(const RunLine&) const = default;
};

// One run as the database keeps it: the machine and build it describes,
// where it was read, and its lines in order.
struct StoredRun {
    // Its tag, processor, operating system, version, compiler and settings
    // (the database keeps no instruction set).
    report::MachineDescription machine;
    std::string date; // as the source states it
    std::string time; // as the source states it
    report::RunKind kind = report::RunKind::Benchmark;
    std::string sourceFile;
    // The line of the run's header in a result file; in a JSON file 1 for its
    // benchmark runs and 2 for its validations.
    std::int64_t sourcePosition = 0;
    std::vector<RunLine> lines;
};

// A run of the given header, still without lines.
StoredRun StoredRunOf(const report::RunHeaderTexts& header, const std::string& machineTag,
                      const std::string& sourceFile, std::int64_t sourcePosition);

// Why a result line's figures are no timing's: a total of 0 (every figure
// 0), or a total that is not the sum of the three, wrapped to 32 bits as
// the program sums them; nothing for figures a timing can give.
std::optional<std::string> ImplausibleFigures(const RunLine& line);

// The line a report line of a run stands for: a result, a failure line or a
// validation verdict; nothing for any other line.
std::optional<RunLine> RunLineOf(std::string_view reportLine);

} // namespace results
