#include "results/Schema.h"

#include <chrono>
#include <string>
#include <thread>

namespace results {
namespace {

// Migrations[n] takes a database of version n to version n + 1. The checks
// compare with each value in turn: an IN list would build a table per row.
// The store writes a run's lines right after the run, in one transaction,
// so the lines' reference is not enforced: checking it would cost a tenth
// of an import.
constexpr const char* kMigrations[] = {
    "CREATE TABLE runs ("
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
    "  PRIMARY KEY (run_id, position)) WITHOUT ROWID;",
    // Real-data benchmark runs: each routine's median per workload, in
    // picoseconds per call so that the figures stay integers.
    "CREATE TABLE data_runs ("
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
    "  PRIMARY KEY (run_id, entry, workload)) WITHOUT ROWID;",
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

} // namespace

std::unique_ptr<Database> OpenForWriting(const std::filesystem::path& file)
{
    auto database = std::make_unique<Database>(file, Database::Mode::CreateIfMissing);
    // Looked at before anything is set, so that a newer file stays untouched.
    RefuseNewer(*database, SchemaVersion(*database));
    PrepareConnection(*database);
    Transaction transaction(*database);
    // Read again under the write lock: another program may have migrated meanwhile.
    const int version = SchemaVersion(*database);
    RefuseNewer(*database, version);
    for (int step = version; step < kSchemaVersion; ++step)
        database->Execute(kMigrations[step]);
    if (version != kSchemaVersion)
        database->Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    transaction.Commit();
    return database;
}

std::unique_ptr<Database> OpenForReading(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw DatabaseError("There is no database " + file.string() + ": import results first (--import)");
    auto database = std::make_unique<Database>(file, Database::Mode::Existing);
    const int version = SchemaVersion(*database);
    RefuseNewer(*database, version);
    // A database of an earlier schema reads as it is; what it lacks reads as empty.
    if (version < 1)
        throw DatabaseError("The database " + file.string() + " holds no results of this program (schema version " +
                            std::to_string(version) + "); import into it first");
    return database;
}

} // namespace results
