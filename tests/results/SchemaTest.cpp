/*
 * Checks which files the two open functions accept, what they refuse and what they leave on disk.
 * Test files are made either by OpenForWriting or through a bare Database, which skips the schema
 * checks and so can build foreign, newer or empty ones. Connections that prepare a file are
 * closed, by a scope or as temporaries, before its bytes or side files are looked at. Refusals
 * must come as DatabaseError with a telling text.
 */
#include "platform/FileReader.h"
#include "results/Schema.h"
#include "tests/results/ResultsFixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace results_test {
namespace {

using SchemaTest = ScratchFolder;

int UserVersion(results::Database& database)
{
    results::Statement version = database.Prepare("PRAGMA user_version");
    version.Step();
    return static_cast<int>(version.Integer(0));
}

TEST_F(SchemaTest, ANewFileGetsTheSchemaAndItsVersion)
{
    {
        const std::unique_ptr<results::Database> database = results::OpenForWriting(folder / "db.sqlite");
        EXPECT_EQ(UserVersion(*database), results::kSchemaVersion);
    }
    // Opening again changes nothing and reads what is there.
    const std::unique_ptr<results::Database> again = results::OpenForWriting(folder / "db.sqlite");
    // SQLite lists its own tables here too, such as sqlite_sequence, so a schema using
    // AUTOINCREMENT would lengthen the list. Sorting makes the comparison independent of creation
    // order.
    results::Statement tables =
        again->Prepare("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
    std::vector<std::string> names;
    while (tables.Step())
        names.emplace_back(tables.Text(0));
    EXPECT_EQ(names, (std::vector<std::string>{"data_figures", "data_runs", "lines", "runs"}));
    EXPECT_NO_THROW(results::OpenForReading(folder / "db.sqlite"));
}

TEST_F(SchemaTest, ANewerSchemaIsRefusedAndLeftAsItIs)
{
    {
        // Opened without the schema functions, which would set up their own version.
        results::Database database(folder / "db.sqlite", results::Database::Mode::CreateIfMissing);
        database.Execute(
            ("CREATE TABLE later (x); PRAGMA user_version = " + std::to_string(results::kSchemaVersion + 1)).c_str());
    }
    // The whole file is compared afterwards, so even a changed header byte counts as altered.
    const std::string before = platform::ReadWholeFile(folder / "db.sqlite");
    // Both functions must refuse, and with the same words.
    for (const auto open : {&results::OpenForWriting, &results::OpenForReading}) {
        try {
            open(folder / "db.sqlite");
            ADD_FAILURE() << "a newer schema was opened";
        } catch (const results::DatabaseError& error) {
            const std::string newer = "has schema version " + std::to_string(results::kSchemaVersion + 1) +
                                      ", newer than this program's " + std::to_string(results::kSchemaVersion) +
                                      "; it is left as it is";
            EXPECT_NE(std::string(error.what()).find(newer), std::string::npos)
                << error.what();
        }
    }
    // Compared inside EXPECT_TRUE so that a failure prints the message and not two binary files.
    EXPECT_TRUE(platform::ReadWholeFile(folder / "db.sqlite") == before) << "the file was altered";
}

TEST_F(SchemaTest, AnotherProgramsDatabaseIsRefusedUntouched)
{
    {
        results::Database database(folder / "other.sqlite", results::Database::Mode::CreateIfMissing);
        // No version is set, so it reads 0 as in a brand-new file; only the table tells the two
        // apart.
        database.Execute("CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('Ada')");
    }
    const std::string before = platform::ReadWholeFile(folder / "other.sqlite");
    try {
        results::OpenForWriting(folder / "other.sqlite");
        ADD_FAILURE() << "another program's database was taken";
    } catch (const results::DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("holds tables of another program and no results of this one; it is "
                                                 "left as it is"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(platform::ReadWholeFile(folder / "other.sqlite") == before) << "the file was altered";
    // The refusal has to come before any switch to the write-ahead log, which would create this
    // file.
    EXPECT_FALSE(std::filesystem::exists(folder / "other.sqlite-wal"));
}

TEST_F(SchemaTest, ReadingLeavesNoSideFilesBehind)
{
    results::OpenForWriting(folder / "db.sqlite");
    {
        // The scope ends the statement and then the connection before the side files are looked
        // for, since both may exist while a write-ahead log database is being read.
        const std::unique_ptr<results::Database> database = results::OpenForReading(folder / "db.sqlite");
        results::Statement runs = database->Prepare("SELECT COUNT(*) FROM runs");
        ASSERT_TRUE(runs.Step());
        EXPECT_THROW(database->Execute("DELETE FROM runs"), results::DatabaseError) << "a reader changes nothing";
    }
    for (const char* side : {"db.sqlite-wal", "db.sqlite-shm"})
        EXPECT_FALSE(std::filesystem::exists(folder / side)) << side;
}

TEST_F(SchemaTest, FilesThatAreNoResultsDatabaseAreRefused)
{
    // The text looks like a line of a validation result, so it stands for a result file passed
    // where a database belongs.
    Write("text.sqlite", "StrIComp_RTL\t4\tPassed\r\n" + std::string(2000, 'x'));
    const struct {
        const char* what;
        std::filesystem::path file;
        bool writing;
        const char* reason;
    } cases[] = {
        {"a text file", folder / "text.sqlite", true, "file is not a database"},
        {"a text file, read", folder / "text.sqlite", false, "file is not a database"},
        {"a missing file, read", folder / "none.sqlite", false, "There is no database"},
        {"an empty database, read", folder / "empty.sqlite", false, "holds no results of this program"},
    };
    // SQLite creates a new file only once something is written; VACUUM does that without adding a
    // table. It runs before the loop, as the last case needs the file.
    results::Database(folder / "empty.sqlite", results::Database::Mode::CreateIfMissing).Execute("VACUUM");
    for (const auto& row : cases) {
        try {
            // Only the chosen function runs, and a database it returned would be closed at once.
            row.writing ? results::OpenForWriting(row.file) : results::OpenForReading(row.file);
            ADD_FAILURE() << row.what << " was opened";
        } catch (const results::DatabaseError& error) {
            EXPECT_NE(std::string(error.what()).find(row.reason), std::string::npos)
                << row.what << ": " << error.what();
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "none.sqlite")) << "reading creates no file";
}

// A writer killed in the middle of a transaction in the rollback journal's
// mode (as a new file is while it is switched to the write-ahead log) leaves
// a hot journal behind: the reader rolls it back and sees what was committed.
TEST_F(SchemaTest, AReaderRollsBackWhatAKilledWriterLeft)
{
    const std::filesystem::path file = folder / "db.sqlite";
    // Closed again before the fork, because an SQLite connection must not be carried into a child
    // process. A bare Database keeps the rollback journal, which this test needs.
    results::Database(file, results::Database::Mode::CreateIfMissing).Execute("CREATE TABLE t (x); INSERT INTO t VALUES (1)");
    const pid_t writer = ::fork();
    if (writer == 0) {
        // The child opens a connection of its own. About 2 MB of rows against a cache of two pages
        // forces uncommitted pages into the file, and _exit then skips the destructors, so nothing
        // rolls back or deletes the journal.
        results::Database database(file, results::Database::Mode::CreateIfMissing);
        // A cache too small for the change spills it into the file before any commit.
        database.Execute("PRAGMA cache_size = 2; BEGIN; INSERT INTO t SELECT randomblob(1000) FROM "
                         "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) SELECT i FROM n)");
        ::_exit(0);
    }
    int status = 0;
    // Once the child has ended its locks are gone, which is what lets the reader treat the journal
    // as left behind.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Without a journal the count below would prove nothing about rolling back.
    ASSERT_TRUE(std::filesystem::exists(folder / "db.sqlite-journal")) << "the writer left no journal";
    results::Database reader(file, results::Database::Mode::Existing);
    results::Statement rows = reader.Prepare("SELECT COUNT(*) FROM t");
    ASSERT_TRUE(rows.Step());
    // Only the committed row remains, none of the 2000 from the open transaction.
    EXPECT_EQ(rows.Integer(0), 1);
}

} // namespace
} // namespace results_test
