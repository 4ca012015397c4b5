/*
 * Converts between report lines and the records behind them. Writing picks the line form by the
 * record's type; reading tries the known forms in turn and falls back to OtherLine, which keeps
 * the text as it stands. A line becomes a typed record only if that record would be written as
 * exactly the same line, so reading and writing again never alters it.
 */
#include "report/ReportEntry.h"

#include <algorithm>

namespace report {
namespace {

// Gathers the lambdas' call operators into one overload set for std::visit; an alternative that no
// handler accepts is a compile error.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

// The line's first two fields read as they were written.
bool StartReadsBack(const std::string& displayName, char alignmentDigit)
{
    // A TAB in either would shift the field boundaries when the line is split again.
    return displayName.find('\t') == std::string::npos && alignmentDigit != '\t';
}

// The entry when its line is exactly line.
ReportEntry IfExact(ReportEntry entry, std::string_view line)
{
    // The readers accept more than the writers produce: "X\t0\t007\t1\t2\t10" reads as a result
    // but would be written with 7, so it stays text.
    if (ReportLineOf(entry) == line)
        return entry;
    return OtherLine{std::string(line)};
}

} // namespace

BenchmarkOutcome BenchmarkOutcomeOf(const BenchmarkResult& result)
{
    BenchmarkOutcome outcome{result.displayName, result.alignmentDigit, result.timingError.has_value(), {}, 0};
    // Workloads timed before the error may hold values; a failed outcome leaves all its figures at
    // zero.
    if (outcome.failed)
        return outcome;
    for (std::size_t workload = 0; workload < kWorkloadCount; ++workload)
        outcome.weighted[workload] = result.workloads[workload].weighted;
    outcome.total = result.total;
    return outcome;
}

std::string ReportLineOf(const ReportEntry& entry)
{
    return std::visit(
        Overloaded{[](const BenchmarkOutcome& run) {
                       return run.failed ? BenchmarkFailureLine(run.displayName, run.alignmentDigit)
                                         : ResultLine(run.displayName, run.alignmentDigit, run.weighted, run.total);
                   },
                   [](const ValidationOutcome& validation) {
                       return ValidationLine(validation.displayName, validation.alignmentDigit, validation.passed);
                   },
                   [](const AlignmentListing& listing) {
                       return AlignmentLine(listing.displayName, listing.alignmentDigit);
                   },
                   [](const OtherLine& other) { return other.text; }},
        entry);
}

bool ReadsBack(const ReportEntry& entry)
{
    return std::visit(
        Overloaded{[](const BenchmarkOutcome& run) {
                       // The reader refuses a minus sign, so a negative figure would come back as
                       // text. A failed run's line shows none of its figures, so they are not
                       // tested.
                       const auto unsigned_ = [](std::int32_t figure) { return figure >= 0; };
                       return StartReadsBack(run.displayName, run.alignmentDigit) &&
                              (run.failed || (std::all_of(run.weighted.begin(), run.weighted.end(), unsigned_) &&
                                              unsigned_(run.total)));
                   },
                   [](const ValidationOutcome& validation) {
                       return StartReadsBack(validation.displayName, validation.alignmentDigit);
                   },
                   [](const AlignmentListing& listing) {
                       return StartReadsBack(listing.displayName, listing.alignmentDigit);
                   },
                   [](const OtherLine& other) {
                       // Text that happens to have a command's form would come back as that
                       // command's record.
                       return std::holds_alternative<OtherLine>(ReportEntryOf(other.text));
                   }},
        entry);
}

ReportEntry ReportEntryOf(std::string_view line)
{
    const std::string displayName(DisplayName(line));
    const std::string_view digit = LineAlignmentDigit(line);
    // The '0' never reaches a record: a line with no character after its first TAB matches none of
    // the forms below.
    const char alignmentDigit = digit.empty() ? '0' : digit.front();
    if (const std::optional<ResultFigures> figures = ReadResultLine(line))
        return IfExact(BenchmarkOutcome{displayName, alignmentDigit, false, figures->weighted, figures->total}, line);
    if (IsBenchmarkFailureLine(line))
        return BenchmarkOutcome{displayName, alignmentDigit, true, {}, 0};
    // The line holds only the verdict, so the failed test and the compared strings come back
    // empty.
    if (const std::optional<bool> passed = ReadValidationVerdict(line))
        return IfExact(ValidationOutcome{displayName, alignmentDigit, *passed, std::nullopt, {}, {}}, line);
    if (IsAlignmentLine(line))
        return AlignmentListing{displayName, alignmentDigit};
    return OtherLine{std::string(line)};
}

const BenchmarkOutcome* ResultOf(const ReportEntry& entry)
{
    // The pointer returned leads into entry and is good only while that record stays in place.
    const auto* run = std::get_if<BenchmarkOutcome>(&entry);
    return run != nullptr && !run->failed ? run : nullptr;
}

bool IsBenchmarkFailure(const ReportEntry& entry)
{
    const auto* run = std::get_if<BenchmarkOutcome>(&entry);
    return run != nullptr && run->failed;
}

} // namespace report
