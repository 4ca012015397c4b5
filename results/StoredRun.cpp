/*
 * Turns report texts into the records the database keeps. The header's fields are joined with the
 * place the run was read from, and the caller appends the line records afterwards. Result figures
 * are checked apart from parsing, so a line can parse well and still be implausible.
 */
#include "results/StoredRun.h"

namespace results {

StoredRun StoredRunOf(const report::RunHeaderTexts& header, const std::string& machineTag,
                      const std::string& sourceFile, std::int64_t sourcePosition)
{
    StoredRun run;
    run.machine = header.machine;
    // The header names no compiler, whether it was read or just composed, so
    // that a run stored as it is written equals the same run imported later.
    run.machine.compiler.clear();
    run.machine.machineTag = machineTag;
    run.date = header.date;
    run.time = header.time;
    run.kind = header.kind;
    run.sourceFile = sourceFile;
    run.sourcePosition = sourcePosition;
    return run;
}

std::optional<std::string> ImplausibleFigures(const RunLine& line)
{
    if (line.outcome != LineOutcome::Result)
        return std::nullopt;
    if (line.total == 0)
        return "a result line whose figures are all 0, which no timing gives";
    // Summed unsigned, because signed overflow would be undefined while this wraps: three figures
    // of 1,000,000,000 give 3,000,000,000, which matches a total held as -1,294,967,296.
    std::uint32_t sum = 0;
    for (const std::int32_t value : line.weighted)
        sum += static_cast<std::uint32_t>(value);
    if (sum != static_cast<std::uint32_t>(line.total))
        return "a result line whose total is not the sum of its three figures";
    return std::nullopt;
}

std::optional<RunLine> RunLineOf(std::string_view reportLine)
{
    // The name and digit are read before the line is classified, since failures and verdicts keep
    // them as they are; only a result replaces the digit.
    RunLine line{std::string(report::DisplayName(reportLine)), std::string(report::LineAlignmentDigit(reportLine))};
    if (const std::optional<report::ResultFigures> figures = report::ReadResultLine(reportLine)) {
        line.digit = figures->alignmentDigit;
        line.weighted = figures->weighted;
        line.total = figures->total;
        return line;
    }
    if (report::IsBenchmarkFailureLine(reportLine)) {
        line.outcome = LineOutcome::BenchmarkFailure;
        return line;
    }
    if (const std::optional<bool> passed = report::ReadValidationVerdict(reportLine)) {
        line.outcome = *passed ? LineOutcome::Passed : LineOutcome::Failed;
        return line;
    }
    return std::nullopt;
}

} // namespace results
