#include "results/RunRecord.h"

namespace results {

RunRecord RunRecordOf(const report::RunHeaderTexts& header, const std::string& machineTag,
                      const std::string& sourceFile, std::int64_t sourcePosition)
{
    RunRecord run;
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

std::optional<RunLine> RunLineOf(std::string_view reportLine)
{
    RunLine line{std::string(report::DisplayName(reportLine)), std::string(report::LineAlignmentDigit(reportLine))};
    // The outcome keeps its default, Result, here; the other two branches set it and leave the
    // figures at zero.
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
    // The optional says whether there is a verdict and its value says which, so a Failed line is a
    // present false.
    if (const std::optional<bool> passed = report::ReadValidationVerdict(reportLine)) {
        line.outcome = *passed ? LineOutcome::Passed : LineOutcome::Failed;
        return line;
    }
    return std::nullopt;
}

} // namespace results
