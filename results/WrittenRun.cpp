/*
 * Builds a run from the report entries in memory and puts it into the database, without reading
 * the result file back. The file name is checked and the run completed before the database is
 * opened, so a name without a tag fails before a database is created. One transaction then covers
 * the whole store.
 */
#include "results/WrittenRun.h"

#include "report/ResultFileNames.h"
#include "results/RunStore.h"
#include "results/Schema.h"

#include <stdexcept>
#include <variant>

namespace results {
namespace {

// The line a report entry stands for in a run: a result, a failure or a
// verdict; a line no command wrote reads as a result file's line would.
std::optional<RunLine> RunLineOfEntry(const report::ReportEntry& entry)
{
    if (const auto* run = std::get_if<report::BenchmarkOutcome>(&entry)) {
        RunLine line{run->displayName, std::string(1, run->alignmentDigit)};
        if (run->failed) {
            // The figures stay 0, as they do for a failure line read from a file.
            line.outcome = LineOutcome::BenchmarkFailure;
        } else {
            line.weighted = run->weighted;
            line.total = run->total;
        }
        return line;
    }
    if (const auto* validation = std::get_if<report::ValidationOutcome>(&entry))
        return RunLine{validation->displayName, std::string(1, validation->alignmentDigit),
                       validation->passed ? LineOutcome::Passed : LineOutcome::Failed};
    if (const auto* other = std::get_if<report::OtherLine>(&entry))
        return RunLineOf(other->text);
    // Entries of any other kind add no line to the run.
    return std::nullopt;
}

} // namespace

bool StoreWrittenRun(const std::filesystem::path& database, const report::RunHeaderTexts& header,
                     std::span<const report::ReportEntry> entries, const std::filesystem::path& resultFile,
                     std::int64_t headerLine)
{
    // Only the last part of the path is parsed for the tag, while the run keeps the path as it was
    // given.
    const std::optional<report::ResultFileNameParts> name = report::ReadResultFileName(resultFile.filename().string());
    if (!name)
        throw std::runtime_error("The run written to " + resultFile.string() +
                                 " cannot be stored: its file name carries no machine tag");
    StoredRun run = StoredRunOf(header, name->machineTag, resultFile.string(), headerLine);
    for (const report::ReportEntry& entry : entries)
        if (std::optional<RunLine> runLine = RunLineOfEntry(entry))
            run.lines.push_back(std::move(*runLine));
    const std::unique_ptr<Database> store = OpenForWriting(database);
    // Declared after the connection and so destroyed before it: if storing throws, the rollback
    // still has an open database to run on.
    Transaction transaction(*store);
    const bool stored = RunStore(*store).Store(run);
    // Reached also when the run was there already; the result is returned only after the commit
    // has succeeded, since a failing one throws.
    transaction.Commit();
    return stored;
}

} // namespace results
