#include "results/WrittenRun.h"

#include "report/ResultFileNames.h"
#include "results/RunStore.h"
#include "results/Schema.h"

#include <stdexcept>

namespace results {

bool StoreWrittenRun(const std::filesystem::path& database, const report::RunHeaderTexts& header,
                     std::span<const std::string> reportLines, const std::filesystem::path& resultFile,
                     std::int64_t headerLine)
{
    const std::optional<report::ResultFileNameParts> name = report::ReadResultFileName(resultFile.filename().string());
    if (!name)
        throw std::runtime_error("The run written to " + resultFile.string() +
                                 " cannot be stored: its file name carries no machine tag");
    StoredRun run = StoredRunOf(header, name->machineTag, resultFile.string(), headerLine);
    for (const std::string& line : reportLines)
        if (std::optional<RunLine> runLine = RunLineOf(line))
            run.lines.push_back(std::move(*runLine));
    const std::unique_ptr<Database> store = OpenForWriting(database);
    Transaction transaction(*store);
    const bool stored = RunStore(*store).Store(run);
    transaction.Commit();
    return stored;
}

} // namespace results
