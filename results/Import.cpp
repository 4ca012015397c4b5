#include "results/Import.h"

#include "platform/AtomicFile.h"
#include "report/CountedText.h"
#include "report/MachineTag.h"
#include "results/ImportError.h"
#include "results/JsonRunReader.h"
#include "results/RealDataJsonReader.h"
#include "results/ResultFileReader.h"
#include "results/RunStore.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace results {
namespace {

bool IsJsonFile(const std::filesystem::path& file)
{
    return file.extension() == ".json";
}

// The files of a folder that an import reads, in name order.
std::vector<std::filesystem::path> FolderFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        const std::filesystem::path& file = entry.path();
        if (entry.is_regular_file() && (IsJsonFile(file) || report::ReadResultFileName(file.filename().string())))
            files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string JsonText(const std::filesystem::path& file, platform::FileCalls& calls)
{
    const std::string name = file.string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > kMaxJsonFileSize)
        throw ImportError(name, 0, "a JSON file over 64 MiB is no run file of this program");
    std::string text;
    try {
        text = platform::ReadWholeFile(file, calls);
    } catch (const std::system_error& failure) {
        throw ImportError(name, 0, std::string("cannot be read: ") + failure.code().message());
    }
    if (text.find('\0') != std::string::npos)
        throw ImportError(name, 0, "a binary file (it holds a NUL byte), not a JSON file");
    return text;
}

} // namespace

ImportCounts ImportFile(Database& database, const std::filesystem::path& file, const std::string& machineTag,
                        platform::FileCalls& calls)
{
    const std::string name = file.string();
    ImportCounts counts;
    Transaction transaction(database);
    RunStore store(database);
    const auto take = [&](const RunRecord& run) { ++(store.Store(run) ? counts.stored : counts.alreadyStored); };
    if (IsJsonFile(file)) {
        const std::string text = JsonText(file, calls);
        if (const std::optional<RealDataImport> data = ReadRealDataJson(text, name, machineTag))
            ++(StoreRealDataRunInTransaction(database, data->origin, data->run) ? counts.stored : counts.alreadyStored);
        else
            for (const RunRecord& run : ReadJsonRuns(text, name, machineTag))
                take(run);
    } else {
        const std::optional<report::ResultFileNameParts> parts = report::ReadResultFileName(file.filename().string());
        const std::string tag = parts ? parts->machineTag : machineTag;
        if (tag.empty())
            throw ImportError(name, 0,
                              "the file name carries no machine tag (StrIComp_<version>_Benchmark_<tag>.txt); "
                              "give one with --machine=TAG");
        LineReader reader(file, calls);
        ReadResultFileRuns(reader, name, tag, take);
    }
    transaction.Commit();
    return counts;
}

bool ImportPaths(Database& database, const std::vector<std::string>& paths, const std::string& machineTag,
                 std::ostream& err)
{
    bool allRead = true;
    for (const std::string& path : paths) {
        std::vector<std::filesystem::path> files{path};
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            try {
                files = FolderFiles(path);
            } catch (const std::filesystem::filesystem_error& failure) {
                err << "Error: \"" << path << "\": cannot be read: " << failure.code().message() << '\n';
                allRead = false;
                continue;
            }
        }
        for (const std::filesystem::path& file : files) {
            try {
                const ImportCounts counts = ImportFile(database, file, machineTag);
                err << "Imported " << report::Counted(counts.stored, "run") << " from "
                    << file.string() << " (" << counts.alreadyStored << " already stored)\n";
            } catch (const ImportError& refusal) {
                err << "Error: " << refusal.what() << "; nothing of it was stored\n";
                allRead = false;
            }
        }
    }
    return allRead;
}

} // namespace results
