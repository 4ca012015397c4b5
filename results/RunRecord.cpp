#include "results/RunRecord.h"

namespace results {

std::optional<RunLine> RunLineOf(std::string_view reportLine)
{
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
