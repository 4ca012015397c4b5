#include "results/Schema.h"

#include "results/RunStore.h"

#include <chrono>
#include <fstream>
#include <unistd.h>
#include <string>
#include <thread>

namespace results {
namespace {

// Migrations[n] takes a database of version n to version n + 1, its
// statements then what the program computes for the rows there. The checks
// compare with each value in turn: an IN list would build a table per row.
// The store writes a run's lines right after the run, in one transaction,
// so the lines' reference is not enforced: checking it would cost a tenth
// of an import.
struct Migration {
    const char* statements;
    void (*compute)(Database&) = nullptr;
};

constexpr Migration kMigrations[] = {
    {"CREATE TABLE runs ("
    "  id INTEGER PRIMARY KEY,"
    "  content_hash INTEGER NOT NULL UNIQUE,"
    "  machine_tag TEXT NOT NULL,"
    "  processor TEXT NOT NULL,"
    "  operating_system TEXT NOT NULL,"
    "  program_version TEXT NOT NULL,"
    "  compiler TEXT NOT NULL,"
    "  compiler_settings TEXT NOT NULL,"
    "  run_date TEXT NOT NULL,"
    "  run_time TEXT NOT NULL,"
    "  kind TEXT NOT NULL CHECK (kind = 'validation' OR kind = 'benchmark'),"
    "  source_file TEXT NOT NULL,"
    "  source_position INTEGER NOT NULL,"
    "  line_count INTEGER NOT NULL);"
    "CREATE INDEX runs_by_tag ON runs (machine_tag, kind);"
    "CREATE TABLE lines ("
    "  run_id INTEGER NOT NULL REFERENCES runs (id),"
    "  position INTEGER NOT NULL,"
    "  entry TEXT NOT NULL,"
    "  digit TEXT NOT NULL,"
    "  outcome TEXT NOT NULL"
    "    CHECK (outcome = 'passed' OR outcome = 'failed' OR outcome = 'result' OR outcome = 'failure'),"
    "  weighted_mixed INTEGER,"
    "  weighted_prefix INTEGER,"
    "  weighted_names INTEGER,"
    "  total INTEGER,"
    "  PRIMARY KEY (run_id, position)) WITHOUT ROWID;"},
    // Real-data benchmark runs: each routine's median per workload, in
    // picoseconds per call so that the figures stay integers.
    {"CREATE TABLE data_runs ("
    "  id INTEGER PRIMARY KEY,"
    "  content_hash INTEGER NOT NULL UNIQUE,"
    "  machine_tag TEXT NOT NULL,"
    "  processor TEXT NOT NULL,"
    "  operating_system TEXT NOT NULL,"
    "  program_version TEXT NOT NULL,"
    "  run_date TEXT NOT NULL,"
    "  repetitions INTEGER NOT NULL);"
    "CREATE INDEX data_runs_by_tag ON data_runs (machine_tag);"
    "CREATE TABLE data_figures ("
    "  run_id INTEGER NOT NULL REFERENCES data_runs (id),"
    "  entry TEXT NOT NULL,"
    "  workload TEXT NOT NULL,"
    "  median_ps INTEGER NOT NULL,"
    "  lower_ps INTEGER NOT NULL,"
    "  upper_ps INTEGER NOT NULL,"
    "  PRIMARY KEY (run_id, entry, workload)) WITHOUT ROWID;"},
    // Whether the line's entry was a guest, not a copy of the field; lines
    // stored before say 0, and their names still tell (see RunStore).
    {"ALTER TABLE lines ADD COLUMN guest INTEGER NOT NULL DEFAULT 0 CHECK (guest = 0 OR guest = 1);"},
    // What a run's result file and its JSON file both state, so that either
    // form finds the run stored from the other (see RunIdentity).
    {"ALTER TABLE runs ADD COLUMN match_hash INTEGER NOT NULL DEFAULT 0;"
     "CREATE INDEX runs_by_match ON runs (match_hash);",
     &StoreMatchHashes},
};
static_assert(std::size(kMigrations) == kSchemaVersion);

int SchemaVersion(Database& database)
{
    try {
        Statement statement = database.Prepare("PRAGMA user_version");
        statement.Step();
        return static_cast<int>(statement.Integer(0));
    } catch (const DatabaseError& error) {
        throw DatabaseError("Cannot read the database " + database.File().string() + ": " + error.what());
    }
}

// A file of no version of ours that holds tables belongs to another program.
// Both are read in one statement, so that another importer creating the
// schema meanwhile is seen whole or not at all.
void RefuseForeign(Database& database)
{
    Statement tables = database.Prepare(
        "SELECT (SELECT user_version FROM pragma_user_version), (SELECT COUNT(*) FROM sqlite_schema)");
    tables.Step();
    if (tables.Integer(0) == 0 && tables.Integer(1) != 0)
        throw DatabaseError("The database " + database.File().string() +
                            " holds tables of another program and no results of this one; it is left as it is");
}

void RefuseNewer(const Database& database, int version)
{
    if (version > kSchemaVersion)
        throw DatabaseError("The database " + database.File().string() + " has schema version " +
                            std::to_string(version) + ", newer than this program's " + std::to_string(kSchemaVersion) +
                            "; it is left as it is");
}

// A write-ahead log lets readers go on while an import writes; a killed
// writer leaves only uncommitted frames behind, which the next open drops.
// Switching a new file to it needs the file to itself, and the library does
// not wait for that when another program is reading it (as a second
// importer starting at once does): that is tried again for a while.
void UseWriteAheadLog(Database& database)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(Database::kBusyTimeoutMilliseconds);
    for (;;) {
        try {
            database.Execute("PRAGMA journal_mode = WAL");
            return;
        } catch (const DatabaseError&) {
            if (!database.WasBusy() || std::chrono::steady_clock::now() > deadline)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void PrepareConnection(Database& database)
{
    UseWriteAheadLog(database);
    database.Execute("PRAGMA synchronous = NORMAL");
}

// A file in a write-ahead log's mode needs side files to be read. Where they
// can be made, the reading connection takes them away again; where none can
// be made, no one can be writing the file, and it is read as it is.
Database::Mode ReadingMode(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (::access(folder.c_str(), W_OK) == 0 && ::access(file.c_str(), W_OK) == 0)
        return Database::Mode::Existing;
    constexpr char kWriteAheadLogMode = 2;
    char header[20] = {};
    std::ifstream(file, std::ios::binary).read(header, sizeof header);
    // A log left by a killed writer may hold committed runs: the library reads it, where it can.
    std::error_code error;
    const bool logLeft = std::filesystem::file_size(file.string() + "-wal", error) > 0 && !error;
    return header[18] == kWriteAheadLogMode && !logLeft ? Database::Mode::Unchanging : Database::Mode::Existing;
}

} // namespace

std::unique_ptr<Database> OpenForWriting(const std::filesystem::path& file)
{
    auto database = std::make_unique<Database>(file, Database::Mode::CreateIfMissing);
    // Looked at before anything is set, so that a newer or a foreign file stays untouched.
    RefuseNewer(*database, SchemaVersion(*database));
    RefuseForeign(*database);
    PrepareConnection(*database);
    Transaction transaction(*database);
    // Read again under the write lock: another program may have migrated meanwhile.
    const int version = SchemaVersion(*database);
    RefuseNewer(*database, version);
    for (int step = version; step < kSchemaVersion; ++step) {
        database->Execute(kMigrations[step].statements);
        if (kMigrations[step].compute)
            kMigrations[step].compute(*database);
    }
    if (version != kSchemaVersion)
        database->Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    transaction.Commit();
    return database;
}

void CheckDatabaseFile(const std::filesystem::path& file)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        if (!std::filesystem::is_directory(folder, error))
            throw DatabaseError("Cannot create the database " + file.string() + ": its folder does not exist");
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            throw DatabaseError("Cannot create the database " + file.string() + ": its folder is not writable");
        return;
    }
    if (status.type() != std::filesystem::file_type::regular)
        throw DatabaseError("Cannot open the database " + file.string() + ": not a regular file");
    if (std::filesystem::file_size(file, error) == 0)
        return;
    Database database(file, ReadingMode(file));
    RefuseNewer(database, SchemaVersion(database));
    RefuseForeign(database);
}

std::unique_ptr<Database> OpenForReading(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw DatabaseError("There is no database " + file.string() + ": import results first (--import)");
    auto database = std::make_unique<Database>(file, ReadingMode(file));
    const int version = SchemaVersion(*database);
    RefuseNewer(*database, version);
    // A database of an earlier schema reads as it is; what it lacks reads as empty.
    if (version < 1)
        throw DatabaseError("The database " + file.string() + " holds no results of this program (schema version " +
                            std::to_string(version) + "); import into it first");
    return database;
}

} // namespace results
