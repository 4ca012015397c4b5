/*
 * Brings files into the database in two steps: a CheckedFile reads and checks a whole file while
 * it is built, and its Store then writes the runs in one transaction. JSON files and small result
 * files carry their runs in memory from the first step to the second. A larger result file leaves
 * just one identity per run, is read again by Store, and is refused if the second reading does not
 * match the first. ImportPaths expands folders and turns each ImportError into a message and a
 * false result, then goes on.
 */
#include "results/Import.h"

#include "platform/FileReader.h"
#include "report/CountedText.h"
#include "report/ResultFileNames.h"
#include "results/ImportError.h"
#include "results/JsonRunReader.h"
#include "results/RealDataJsonReader.h"
#include "results/ResultFileReader.h"
#include "results/RunStore.h"

#include <algorithm>
#include <optional>

namespace results {
namespace {

// The ending must match exactly, so ".JSON" does not count. CheckedFile's constructor and its
// Store both ask this and rely on the same answer, as it decides which member holds the runs.
bool IsJsonFile(const std::filesystem::path& file)
{
    return file.extension() == ".json";
}

bool IsImported(const std::filesystem::path& file)
{
    return IsJsonFile(file) || report::ReadResultFileName(file.filename().string());
}

// The files of a folder that an import reads, in name order; whether a
// subfolder holds any, for the message when the folder itself holds none.
struct FolderContent {
    std::vector<std::filesystem::path> files;
    bool subfolders = false;
};

FolderContent FolderFiles(const std::filesystem::path& folder)
{
    FolderContent content;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        // With an error_code the type tests answer false instead of throwing, so an entry whose
        // type cannot be read is passed over and the listing goes on.
        std::error_code error;
        if (entry.is_regular_file(error) && IsImported(entry.path()))
            content.files.push_back(entry.path());
        else if (entry.is_directory(error))
            content.subfolders = true;
    }
    // A directory iterator promises no order. Names compare as text, so "a10.json" comes before
    // "a2.json".
    std::sort(content.files.begin(), content.files.end());
    return content;
}

// A --benchmark-data JSON file's text, for the reader of its real-data run
// (a small file: one run's medians and repetitions).
std::string JsonText(const std::filesystem::path& file, platform::FileCalls& calls)
{
    try {
        return platform::ReadWholeFile(file, calls);
    } catch (const std::system_error& failure) {
        throw ImportError(file.string(), 0, std::string("cannot be read: ") + failure.code().message());
    }
}

// Each run whole, in file order.
class RunCollector final : public RunSink {
public:
    explicit RunCollector(std::vector<StoredRun>& runs) : runs_(runs) {}
    void BeginRun(const StoredRun& header) override { runs_.push_back(header); }
    // Relies on BeginRun having pushed the run this line belongs to.
    void AddLine(const RunLine& line) override { runs_.back().lines.push_back(line); }
    void EndRun() override {}

private:
    std::vector<StoredRun>& runs_;
};

// Each run's identity, in file order, as a first reading found them.
class IdentitySink final : public RunSink {
public:
    void BeginRun(const StoredRun& header) override { identities.emplace_back(header); }
    void AddLine(const RunLine& line) override { identities.back().Add(line); }
    void EndRun() override {}

    std::vector<RunIdentity> identities;
};

// Stores each run the second reading meets, under the identity the first
// found, and refuses the file when the two readings differ.
class StoreSink final : public RunSink {
public:
    // Keeps references to the identities and the file name, so both must outlive the sink.
    StoreSink(Database& database, const std::vector<RunIdentity>& identities, const std::string& sourceFile)
        : store_(database), identities_(identities), sourceFile_(sourceFile)
    {
    }
    void BeginRun(const StoredRun& header) override
    {
        // Tested before the index is used: a run beyond the last identity means the file has
        // gained one since the first reading.
        if (next_ == identities_.size())
            Changed();
        current_.emplace(header);
        storing_ = store_.Begin(header, identities_[next_]);
        ++(storing_ ? counts.stored : counts.alreadyStored);
    }
    void AddLine(const RunLine& line) override
    {
        // Lines of a run that is already stored are added here too, so that a change in such a run
        // is noticed as well.
        current_->Add(line);
        if (storing_)
            store_.Add(line);
    }
    void EndRun() override
    {
        // The store was given the first reading's identity before the lines were seen; this
        // comparison shows afterwards that they fit it.
        const RunIdentity& expected = identities_[next_++];
        if (current_->Hash() != expected.Hash() || current_->LineCount() != expected.LineCount())
            Changed();
    }
    // Must be called when the reading is over, as a file that lost its last runs trips neither
    // BeginRun nor EndRun: with two identities and one run met, next_ stops at 1.
    void Finish() const
    {
        if (next_ != identities_.size())
            Changed();
    }

    ImportCounts counts;

private:
    [[noreturn]] void Changed() const { throw ImportError(sourceFile_, 0, "the file changed while it was read"); }

    RunStore store_;
    const std::vector<RunIdentity>& identities_;
    const std::string& sourceFile_;
    std::size_t next_ = 0;
    std::optional<RunIdentity> current_;
    bool storing_ = false;
};

// One file, read whole and found sound: ready to be stored.
class CheckedFile {
public:
    // Building the object is the check: it throws ImportError, or fills the one of realData_,
    // jsonRuns_, runs_ and identities_ that Store will use.
    CheckedFile(const std::filesystem::path& file, const std::string& machineTag, platform::FileCalls& calls,
                std::uintmax_t largestKeptWhole = kLargestFileKeptWhole)
        : file_(file), name_(file.string()), calls_(calls)
    {
        if (IsJsonFile(file)) {
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(file, error);
            // A file of exactly 67108864 bytes still passes. If the size cannot be found out, the
            // reader below opens the file and reports what is wrong.
            if (!error && size > kMaxJsonFileSize)
                throw ImportError(name_, 0, "a JSON file over 64 MiB is no run file of this program");
            // An empty optional means that rows come from --benchmark-data, so the file is read
            // once more by the reader for those.
            std::optional<std::vector<StoredRun>> runs = ReadJsonRuns(file, machineTag, calls);
            if (runs) {
                jsonRuns_ = std::move(*runs);
                return;
            }
            realData_ = ReadRealDataJson(JsonText(file, calls), name_, machineTag);
            if (!realData_)
                throw ImportError(name_, 0,
                                  "its benchmark rows mix --benchmark-data rows with others, as no run file does");
            return;
        }
        const std::optional<report::ResultFileNameParts> parts = report::ReadResultFileName(file.filename().string());
        tag_ = parts ? parts->machineTag : machineTag;
        if (tag_.empty())
            throw ImportError(name_, 0,
                              "the file name carries no machine tag (StrIComp_<version>_Benchmark_<tag>.txt); "
                              "give one with --machine=TAG");
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        LineReader reader(file_, calls_);
        // By default a file of 8388608 bytes is kept and one of 8388609 is read twice. An unknown
        // size takes the second way too, as nothing then bounds the memory its runs would need.
        if (!error && size <= largestKeptWhole) {
            RunCollector collector(runs_);
            ReadResultFileRuns(reader, name_, tag_, collector);
            keptWhole_ = true;
        } else {
            ReadResultFileRuns(reader, name_, tag_, identities_);
        }
    }

    ImportCounts Store(Database& database) const
    {
        // Commit comes last, so an exception from any step in between leaves the transaction
        // uncommitted.
        Transaction transaction(database);
        ImportCounts counts;
        if (realData_) {
            ++(StoreRealDataRunInTransaction(database, realData_->origin, realData_->run) ? counts.stored
                                                                                          : counts.alreadyStored);
        } else if (IsJsonFile(file_) || keptWhole_) {
            RunStore store(database);
            // Both operands are const vectors of one type, so the conditional yields a reference
            // and copies no runs.
            for (const StoredRun& run : IsJsonFile(file_) ? jsonRuns_ : runs_)
                ++(store.Store(run) ? counts.stored : counts.alreadyStored);
        } else {
            LineReader reader(file_, calls_);
            StoreSink sink(database, identities_.identities, name_);
            ReadResultFileRuns(reader, name_, tag_, sink);
            sink.Finish();
            counts = sink.counts;
        }
        transaction.Commit();
        return counts;
    }

private:
    std::filesystem::path file_;
    std::string name_;
    // Store may open the file again, so the FileCalls must live as long as this object.
    platform::FileCalls& calls_;
    std::string tag_;
    std::vector<StoredRun> jsonRuns_;
    std::optional<RealDataImport> realData_;
    // A small file's runs, kept from the first reading; a larger one is read again to be stored.
    bool keptWhole_ = false;
    std::vector<StoredRun> runs_;
    IdentitySink identities_;
};

// The files a path names, or why it names none.
std::vector<std::filesystem::path> PathFiles(const std::string& path)
{
    std::error_code error;
    // A failure other than a missing file, such as a denied permission, gives neither not_found
    // nor directory; the path then passes as a file, and opening it names the cause.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        throw ImportError(path, 0, "no such file");
    if (status.type() != std::filesystem::file_type::directory)
        return {path};
    FolderContent content;
    try {
        content = FolderFiles(path);
    } catch (const std::filesystem::filesystem_error& failure) {
        throw ImportError(path, 0, "cannot be read: " + failure.code().message());
    }
    if (content.files.empty())
        throw ImportError(path, 0,
                          std::string("no result or JSON files in it") +
                              (content.subfolders ? " (the files of its subfolders are not read)" : ""));
    return content.files;
}

} // namespace

ImportCounts ImportFile(Database& database, const std::filesystem::path& file, const std::string& machineTag,
                        platform::FileCalls& calls, std::uintmax_t largestKeptWhole)
{
    return CheckedFile(file, machineTag, calls, largestKeptWhole).Store(database);
}

bool ImportPaths(const std::function<Database&()>& database, const std::vector<std::string>& paths,
                 const std::string& machineTag, const std::function<void(const std::string&)>& say)
{
    bool allRead = true;
    const auto refuse = [&](const std::string& reason) {
        say("Error: " + reason);
        allRead = false;
    };
    for (const std::string& path : paths) {
        std::vector<std::filesystem::path> files;
        try {
            files = PathFiles(path);
        } catch (const ImportError& refusal) {
            refuse(refusal.what());
            continue;
        }
        for (const std::filesystem::path& file : files) {
            // Declared outside the try so that it outlives the check; database() below is reached
            // only for a file that passed.
            std::optional<CheckedFile> checked;
            try {
                checked.emplace(file, machineTag, platform::SystemFileCalls());
            } catch (const ImportError& refusal) {
                refuse(std::string(refusal.what()) + "; nothing of it was stored");
                continue;
            }
            // A database that cannot be opened ends the import: it would refuse every file.
            Database& store = database();
            try {
                // An ImportError from the second reading already names the file; for other
                // exceptions the handler adds the name. The ImportError handler has to stand
                // first, as it is a std::exception too.
                const ImportCounts counts = checked->Store(store);
                say("Imported " + report::Counted(counts.stored, "run") + " from " + file.string() + " (" +
                    std::to_string(counts.alreadyStored) + " already stored)");
            } catch (const ImportError& refusal) {
                refuse(std::string(refusal.what()) + "; nothing of it was stored");
            } catch (const std::exception& failure) {
                // A failure of the database or of memory is this file's: the others go on.
                refuse("\"" + file.string() + "\": " + failure.what() + "; nothing of it was stored");
            }
        }
    }
    return allRead;
}

} // namespace results
