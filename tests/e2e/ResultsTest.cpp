// The results commands as a user runs them: importing hand-made and
// generated result files, the ranking, the site in a real browser, and
// imports that are killed or run side by side.

#include "platform/FileReader.h"
#include "results/Schema.h"
#include "tests/e2e/ProgramProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <unistd.h>

namespace e2e_test {
namespace {

namespace fs = std::filesystem;

std::string Header(const std::string& kind, const std::string& time)
{
    // The first two lines of a run. Only the kind and the time vary; the date, version and
    // processor are the same in every run, and a test that looks for "Test processor" in the site
    // relies on this text.
    return "[26.12.2026 " + time + "] Running \"DovIZuraVU\" " + kind +
           " version 1.3.1 with compiler settings: \"R- Q- O+\".\r\n"
           "OS: \"Debian GNU/Linux 12 (bookworm)\". CPU :\"Test processor, 2000.0 MHz / MMX SSE SSE2\".\r\n";
}

// A result line whose total is the given one.
std::string Result(const std::string& name, int total)
{
    // Two thirds are rounded down and the last figure takes the rest, so the three add up to the
    // total: 100 becomes 33, 33, 34 and then 100.
    return name + "\t0\t" + std::to_string(total / 3) + "\t" + std::to_string(total / 3) + "\t" +
           std::to_string(total - 2 * (total / 3)) + "\t" + std::to_string(total) + "\r\n";
}

// The line of a validation run that matches Result's line in a benchmark run: a word stands where
// the figures would be.
std::string Verdict(const std::string& name, bool passed)
{
    return name + "\t0\t" + (passed ? "Passed" : "Failed") + "\r\n";
}

// The expected ratios are totals divided by kRtl's total in the same run. The two copies rank
// together as one algorithm, StrIComp_MEZ_IA32_2, named by the faster copy, while the guest is an
// algorithm of its own.
const std::string kRtl = "StrIComp_RTL";
const std::string kCopyA = "StrIComp_MEZ_IA32_2_a";
const std::string kCopyB = "StrIComp_MEZ_IA32_2_b";
const std::string kGuest = "StrIComp_example";

// Gives each test a folder of its own with an empty "in" for result files. The program runs inside
// that folder, so the relative paths in the arguments and in the expected messages start there.
class ResultsTest : public ::testing::Test {
protected:
    ResultsTest()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("dovi_e2e_results_" + std::to_string(::getpid()) + "_" + test->name());
        // A process that died before its destructor may have left a folder under the same process
        // id and test name; old files in it would be imported too.
        fs::remove_all(folder);
        fs::create_directories(folder / "in");
    }
    ~ResultsTest() override { fs::remove_all(folder); }

    void Write(const fs::path& file, const std::string& content) const
    {
        // Binary mode keeps the line ends as given. The unnamed stream is closed at the end of
        // this statement, so the content is on disk before a program starts.
        std::ofstream(file, std::ios::binary) << content;
    }

    std::int64_t Single(const std::string& query) const
    {
        // Reads db.sqlite in the test's folder, so a test that uses this must import into that
        // name. Step's result is not looked at: the query has to yield a row, as a COUNT(*)
        // without GROUP BY does even over an empty table.
        const std::unique_ptr<results::Database> database = results::OpenForReading(folder / "db.sqlite");
        results::Statement statement = database->Prepare(query);
        statement.Step();
        return statement.Integer(0);
    }

    // Three tags whose rankings are worked out by hand in ThreeTagsRankAsComputedByHand.
    void WriteThreeTags() const
    {
        // The guest's Failed line with its 9999s must not enter the ranking: the expected median
        // 0.7750 comes from 80/100 and 150/200 alone, (0.8 + 0.75) / 2.
        Write(folder / "in" / "StrIComp_1.3.1_Benchmark_A.txt",
              Header("benchmark", "10:00:00") + Result(kRtl, 100) + Result(kCopyA, 50) + Result(kCopyB, 60) +
                  Result(kGuest, 80) + "\r\n" + Header("benchmark", "11:00:00") + Result(kRtl, 200) +
                  Result(kCopyA, 120) + Result(kCopyB, 100) + kGuest + "\t0\tFailed\t9999\t9999\t9999\r\n" +
                  Result(kGuest, 150) + "\r\n");
        // The last line, kRtl with a lone 4, is no verdict; the run is still expected to import as
        // one whole run. The empty line after it closes the run.
        Write(folder / "in" / "StrIComp_1.3.1_Validation_A.txt",
              Header("validation", "09:00:00") + Verdict(kRtl, true) + Verdict(kCopyA, true) + Verdict(kCopyB, true) +
                  Verdict(kGuest, true) + kRtl + "\t4\r\n\r\n");
        // LF line ends, as a file edited elsewhere may have.
        std::string b = Header("benchmark", "10:00:00") + Result(kRtl, 100) + Result(kCopyA, 90) + Result(kGuest, 85) +
                        "\r\n" + Header("benchmark", "10:30:00") + Result(kRtl, 100) + Result(kCopyA, 70) +
                        Result(kGuest, 85) + "\r\n" + Header("validation", "09:00:00") + Verdict(kCopyA, true) +
                        Verdict(kGuest, true) + Verdict(kRtl, true) + "\r\n";
        // Every run above is built with CRLF, so the carriage returns are taken out of the
        // finished text.
        std::erase(b, '\r');
        Write(folder / "in" / "StrIComp_1.3.1_Benchmark_B.txt", b);
        // A file renamed on the way: its tag comes from --machine.
        Write(folder / "c-results.txt", Header("benchmark", "10:00:00") + Result(kRtl, 100) + Result(kCopyA, 40) +
                                            Result(kCopyB, 44) + Result(kGuest, 90) + "\r\n" +
                                            Header("validation", "09:00:00") + Verdict(kCopyA, true) +
                                            Verdict(kCopyB, false) + Verdict(kGuest, true) + Verdict(kRtl, true) +
                                            "\r\n");
    }

    fs::path folder;
};

TEST_F(ResultsTest, ThreeTagsRankAsComputedByHand)
{
    // --machine=C names the tag for c-results.txt, whose name carries none. The files in "in" keep
    // the tags A and B from their names, although the option is given for the whole command.
    WriteThreeTags();
    const ProgramRun import =
        RunProgram(folder, {"--db=db.sqlite", "--import=in", "--import=c-results.txt", "--machine=C"});
    ASSERT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(import.out, "");
    // The files of a folder are expected in name order, and the paths in the order of the command
    // line. B's file counts three runs, as it holds two benchmark runs and a validation.
    EXPECT_EQ(import.err, "Imported 2 runs from in/StrIComp_1.3.1_Benchmark_A.txt (0 already stored)\n"
                          "Imported 3 runs from in/StrIComp_1.3.1_Benchmark_B.txt (0 already stored)\n"
                          "Imported 1 run from in/StrIComp_1.3.1_Validation_A.txt (0 already stored)\n"
                          "Imported 2 runs from c-results.txt (0 already stored)\n");
    const ProgramRun ranking = RunProgram(folder, {"--db=db.sqlite", "--ranking=csv"});
    // Rank and winner are separate in the rows for C: MEZ keeps rank 1 by its ratio of 0.4, but
    // the winner column is filled on the guest's row, as MEZ failed. The spread there is 44/40 =
    // 1.1; B has no spread because only copy a was timed.
    ASSERT_EQ(ranking.status, 0) << ranking.err;
    // A: the MEZ copies give 0.5 in both runs (spread 60/50 and 120/100), the guest 0.8 and 0.75.
    // B: MEZ 0.9 and 0.7 against the guest's 0.85 twice: faster in the median only. Two runs, or one, are
    // too few to call any lead clear.
    // C: MEZ failed validation (its copy b); the guest's 0.9 wins over the reference.
    // Over all: MEZ (0.5 * 0.8 * 0.4)^(1/3), the guest (0.775 * 0.85 * 0.9)^(1/3); MEZ failed on C, so it
    // comes after those that passed everywhere.
    EXPECT_EQ(ranking.out,
              "table,tag,rank,algorithm,fastest_copy,ratio,runs,validation,alignment_spread,winner,tags,wins\n"
              "tag,A,1,StrIComp_MEZ_IA32_2,StrIComp_MEZ_IA32_2_a,0.5000,2,passed,1.2000,too few runs,,\n"
              "tag,A,2,StrIComp_example,StrIComp_example,0.7750,2,passed,,,,\n"
              "tag,A,3,StrIComp_RTL,StrIComp_RTL,1.0000,2,passed,,,,\n"
              "tag,B,1,StrIComp_MEZ_IA32_2,StrIComp_MEZ_IA32_2_a,0.8000,2,passed,,too few runs,,\n"
              "tag,B,2,StrIComp_example,StrIComp_example,0.8500,2,passed,,,,\n"
              "tag,B,3,StrIComp_RTL,StrIComp_RTL,1.0000,2,passed,,,,\n"
              "tag,C,1,StrIComp_MEZ_IA32_2,StrIComp_MEZ_IA32_2_a,0.4000,1,failed,1.1000,,,\n"
              "tag,C,2,StrIComp_example,StrIComp_example,0.9000,1,passed,,too few runs,,\n"
              "tag,C,3,StrIComp_RTL,StrIComp_RTL,1.0000,1,passed,,,,\n"
              "overall,,1,StrIComp_example,,0.8401,,passed on 3 of 3 tags,,,3,1\n"
              "overall,,2,StrIComp_RTL,,1.0000,,passed on 3 of 3 tags,,,3,0\n"
              "overall,,3,StrIComp_MEZ_IA32_2,,0.5429,,passed on 2 of 3 tags,,,3,2\n");
    // Importing again stores nothing.
    const ProgramRun again =
        RunProgram(folder, {"--db=db.sqlite", "--import=in", "--import=c-results.txt", "--machine=C"});
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.err.find("Imported 0 runs from c-results.txt (2 already stored)"), std::string::npos) << again.err;
    // 2 + 3 + 1 + 2 runs from the first import, unchanged by the second.
    EXPECT_EQ(Single("SELECT COUNT(*) FROM runs"), 8);
}

TEST_F(ResultsTest, TheTextAndJsonRankingsAgreeWithTheCsv)
{
    WriteThreeTags();
    // Leaves out c-results.txt, so only the tags A and B are in the database and the text below
    // speaks of two tags.
    ASSERT_EQ(RunProgram(folder, {"--db=db.sqlite", "--import=in"}).status, 0);
    const ProgramRun text = RunProgram(folder, {"--db=db.sqlite", "--ranking"});
    ASSERT_EQ(text.status, 0) << text.err;
    // Compares whole lines with their padding, so a change of column widths or headings fails here
    // too.
    EXPECT_NE(text.out.find("Machine A: 2 benchmark runs, 1 validation run\n"
                            "  rank  algorithm            fastest copy           ratio   runs  validation  "
                            "alignment spread\n"
                            "  1     StrIComp_MEZ_IA32_2  StrIComp_MEZ_IA32_2_a  0.5000  2     passed      1.2000\n"),
              std::string::npos)
        << text.out;
    // This is B's winner line: the guest's 0.85 over MEZ's 0.80 is 1.0625, a lead of 6.25%, which
    // is printed as 6.2%.
    EXPECT_NE(text.out.find("  Winner: StrIComp_MEZ_IA32_2 (StrIComp_MEZ_IA32_2_a), too few runs (6.2% ahead of "
                            "StrIComp_example)\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("All machines: 2 tags\n"), std::string::npos);
    const ProgramRun json = RunProgram(folder, {"--db=db.sqlite", "--ranking=json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"kind\": \"too few runs\""), std::string::npos);
    EXPECT_NE(json.out.find("\"runner_up\": \"StrIComp_example\""), std::string::npos);
    // The same 60/50 that the text shows as 1.2000; JSON carries it as a number without padding
    // zeros.
    EXPECT_NE(json.out.find("\"alignment_spread\": 1.2"), std::string::npos);
}

TEST_F(ResultsTest, RefusedFilesSetTheStatusAndTheOthersGoOn)
{
    WriteThreeTags();
    Write(folder / "in" / "StrIComp_1.3.1_Benchmark_D.txt", Header("benchmark", "10:00:00") + Result(kRtl, 100));
    // Without --machine the file c-results.txt has no tag to go under, which gives the command a
    // second refusal of another kind.
    const ProgramRun run = RunProgram(folder, {"--db=db.sqlite", "--import=in", "--import=c-results.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Error: \"in/StrIComp_1.3.1_Benchmark_D.txt\", line 1: the run ends before its closing "
                           "empty line (a truncated run); nothing of it was stored\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Error: \"c-results.txt\": the file name carries no machine tag"), std::string::npos);
    // The runs of A and B alone: 2 + 3 + 1. The refusals set the exit status but take back nothing
    // that was stored from the other files.
    EXPECT_EQ(Single("SELECT COUNT(*) FROM runs"), 6);
    EXPECT_EQ(Single("SELECT COUNT(*) FROM runs WHERE machine_tag = 'D'"), 0);
}

TEST_F(ResultsTest, CommandLinesTheResultsCommandsRefuse)
{
    // In these cases, status 2 goes with a command line refused before any command runs, and
    // status 1 with a command that ran and failed. The message is looked for anywhere in the error
    // stream, so a row may give just a part of it.
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"--ranking=xml"}, 2, "A ranking is written as text, csv or json: '--ranking=xml'"},
        {{"--ranking="}, 2, "Option '--ranking' needs a value"},
        {{"--machine=X"}, 2, "Option '--machine' names the tag of imported files: give it with --import"},
        {{"--import="}, 2, "Option '--import' needs a value: --import=PATH"},
        {{"--ranking"}, 1, "Error: There is no database results.sqlite: import results first (--import)"},
        {{"--db=none.sqlite", "--publish=site"}, 1, "Error: There is no database none.sqlite"},
        {{"--import=missing"}, 1, "Error: \"missing\": no such file\n"},
        {{"--import=missing", "--ranking"}, 1,
         "Error: \"missing\": no such file\nError: There is no database results.sqlite: import results first"},
        {{"--db=empty.sqlite", "--ranking"}, 1, "Error: The database empty.sqlite holds no runs: import results first"},
        // Checked before any command runs, as --json and --chart are.
        {{"--db=adir", "-v"}, 2, "--db=adir: Cannot open the database adir: not a regular file"},
        {{"--db=none/db.sqlite", "-v"}, 2, "Cannot create the database none/db.sqlite: its folder does not exist"},
        {{"--db=text.txt", "-v"}, 2, "Cannot read the database text.txt"},
        {{"--publish=text.txt", "-v"}, 2, "--publish=text.txt: Cannot publish \"text.txt\": Not a directory"},
        {{"--publish=none/site", "-v"}, 2, "Cannot publish \"none/site\": Its folder"},
        {{"--publish=.", "--ranking"}, 2, "name it by its own name"},
    };
    // A database without runs, which has to get another message than a missing one. The returned
    // object is dropped at once, so the file is closed before the program opens it.
    results::OpenForWriting(folder / "empty.sqlite");
    fs::create_directories(folder / "adir");
    Write(folder / "text.txt", "not a database, and it is kept\n");
    // The cases share one folder and run in order. Several expect that results.sqlite does not
    // exist, so no case may leave one behind; the checks after the loop confirm this.
    for (const auto& row : cases) {
        const ProgramRun run = RunProgram(folder, row.arguments);
        EXPECT_EQ(run.status, row.status) << row.arguments[0];
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << row.arguments[0];
    }
    EXPECT_FALSE(fs::exists(folder / "results.sqlite"));
    EXPECT_FALSE(fs::exists(folder / "site"));
    EXPECT_FALSE(fs::exists(folder / "validation.txt")) << "no run began";
}

// Synthetic result files: fileCount files of runsPerFile benchmark runs of the
// field's 56 names, each its own tag.
void WriteSyntheticFiles(const fs::path& into, int fileCount, int runsPerFile)
{
    // The fixed seed gives the same totals on each run with the same standard library, so a
    // failure does not depend on the figures drawn.
    std::mt19937 random(20261226);
    // Against the reference's 180 these totals give ratios from about 0.33 to 2.22, so there are
    // entries both faster and slower than it.
    std::uniform_int_distribution<int> total(60, 400);
    for (int file = 0; file < fileCount; ++file) {
        // Text before the first header belongs to no run, and the import has to pass over it
        // without refusing the file.
        std::string content = "kept from an earlier version\r\n";
        for (int run = 0; run < runsPerFile; ++run) {
            // Starting at 10 keeps minutes and seconds at two digits: run 0 is at 10:10:10, run 39
            // at 10:10:49. Up to 50 runs a file, the seconds stay below 60 and each run has its
            // own time.
            content += Header("benchmark", "10:" + std::to_string(10 + run / 60) + ":" + std::to_string(10 + run % 60));
            content += Result(kRtl, 180);
            // 55 names that do not repeat within a run: entry 1 is StrIComp_T_0_b, entry 55 is
            // StrIComp_T_13_d. With the reference this makes the 56 lines a run that the tests
            // count on.
            for (int entry = 1; entry < 56; ++entry)
                content +=
                    Result("StrIComp_T_" + std::to_string(entry / 4) + "_" + char('a' + entry % 4), total(random));
            // The empty line that closes the run; without it the import refuses the run as
            // truncated.
            content += "\r\n";
        }
        std::ofstream(into / ("StrIComp_1.3.1_Benchmark_Tag" + std::to_string(file) + ".txt"), std::ios::binary)
            << content;
    }
}

// After any kill: the database opens, and each file's runs are there all or not at all, each whole, none twice.
void ExpectWholeRuns(const fs::path& file, int runsPerFile)
{
    // A kill can come before the database file was created, which is a valid outcome. The
    // error_code form of exists reports trouble by its result instead of throwing.
    std::error_code missing;
    if (!fs::exists(file, missing))
        return;
    {
        // Killed before its schema was committed: an empty database.
        results::Database bare(file, results::Database::Mode::Existing);
        // SQLite reports user_version 0 until a program sets it. Version 0 must therefore come
        // with no tables at all; a table beside it would mean that the schema was committed in
        // parts. This connection closes with its block, before the file is opened again below.
        results::Statement version = bare.Prepare("PRAGMA user_version");
        version.Step();
        if (version.Integer(0) == 0) {
            results::Statement tables = bare.Prepare("SELECT COUNT(*) FROM sqlite_schema");
            tables.Step();
            EXPECT_EQ(tables.Integer(0), 0) << "tables without a schema version";
            return;
        }
    }
    const std::unique_ptr<results::Database> database = results::OpenForReading(file);
    // SQLite answers with the single row "ok" when it finds nothing wrong, and otherwise with rows
    // describing the damage.
    results::Statement integrity = database->Prepare("PRAGMA integrity_check");
    ASSERT_TRUE(integrity.Step());
    EXPECT_EQ(integrity.Text(0), "ok");
    // Each run stores how many lines it should have; a run whose count differs from its rows in
    // lines was committed in part.
    results::Statement partial = database->Prepare(
        "SELECT COUNT(*) FROM runs WHERE line_count != (SELECT COUNT(*) FROM lines WHERE lines.run_id = runs.id)");
    partial.Step();
    EXPECT_EQ(partial.Integer(0), 0) << "a run without all its lines";
    // A file with no stored run yields no row here, which is the allowed "not at all". For the
    // others both counts must be runsPerFile: 40 rows at 39 distinct positions would mean one run
    // stored twice and another missing. It holds only if every imported file has the same number
    // of runs.
    results::Statement perFile =
        database->Prepare("SELECT source_file, COUNT(*), COUNT(DISTINCT source_position) FROM runs GROUP BY 1");
    while (perFile.Step()) {
        EXPECT_EQ(perFile.Integer(1), runsPerFile) << perFile.Text(0) << ": a file half stored";
        EXPECT_EQ(perFile.Integer(2), runsPerFile) << perFile.Text(0) << ": a run stored twice";
    }
}

// Runs check, an exception in it counting as a failure, so that the traces in
// force (a seed) are printed with it as with any other.
template <typename Check>
void FailingOnThrow(const Check& check)
{
    // The exception is caught here, inside the caller's scope, because unwinding further would
    // destroy the caller's SCOPED_TRACE objects before the failure is recorded.
    try {
        check();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

TEST_F(ResultsTest, AnImportKilledAtAnyMomentLeavesWholeRuns)
{
    constexpr int kFiles = 6;
    constexpr int kRuns = 40;
    WriteSyntheticFiles(folder / "in", kFiles, kRuns);
    const fs::path database = folder / "db.sqlite";
    // The path is absolute because the test opens the same file itself from another working
    // directory; "in" is read only by the program, which runs in the folder.
    const std::vector<std::string> import = {"--db=" + database.string(), "--import=in"};
    // How long a whole import takes here only spreads the kills over it.
    const auto start = std::chrono::steady_clock::now();
    // Measured into a database of its own, so the one under test does not exist before the first
    // attempt.
    ASSERT_EQ(RunProgram(folder, {"--db=measure.sqlite", "--import=in"}).status, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    // --gtest_random_seed=N draws the same moments again (of an import as long as this one).
    const unsigned seed = static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed());
    SCOPED_TRACE("seed " + std::to_string(seed) + " (--gtest_random_seed), a whole import " +
                 std::to_string(whole.count()) + " us");
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> moment(0, whole.count());
    // The attempts share one database on purpose: later imports go on from what earlier kills
    // left, and so also meet runs that are already stored.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const std::chrono::microseconds delay(moment(random));
        SCOPED_TRACE("kill " + std::to_string(attempt) + " after " + std::to_string(delay.count()) + " us");
        FailingOnThrow([&] {
            const ProgramRun killed = RunProgramKilledAfter(folder, import, delay);
            // Status 0 is an import that finished before its moment came; 128 + 9 = 137 is one
            // that was killed.
            EXPECT_TRUE(killed.status == 0 || killed.status == 128 + SIGKILL) << killed.status << killed.err;
            ExpectWholeRuns(database, kRuns);
        });
    }
    // An uninterrupted import has to complete whatever the kills left. An ASSERT in the lambda
    // leaves only the lambda, so the totals below are checked even then.
    FailingOnThrow([&] {
        const ProgramRun last = RunProgram(folder, import);
        ASSERT_EQ(last.status, 0) << last.err;
        ExpectWholeRuns(database, kRuns);
    });
    // 6 * 40 = 240 runs, and with 56 lines each 13440 lines: nothing lost and nothing doubled over
    // all attempts.
    EXPECT_EQ(Single("SELECT COUNT(*) FROM runs"), kFiles * kRuns);
    EXPECT_EQ(Single("SELECT COUNT(*) FROM lines"), kFiles * kRuns * 56);
}

TEST_F(ResultsTest, TwoImportersIntoOneDatabaseBothFinish)
{
    constexpr int kFiles = 6;
    constexpr int kRuns = 40;
    WriteSyntheticFiles(folder / "in", kFiles, kRuns);
    // A folder for each program, as both write their output to files of the same names. The
    // database and the input are given by absolute path, since the two working directories differ.
    fs::create_directories(folder / "first");
    fs::create_directories(folder / "second");
    const std::vector<std::string> import = {"--db=" + (folder / "db.sqlite").string(),
                                             "--import=" + (folder / "in").string()};
    const std::vector<ProgramRun> runs = RunProgramsTogether({{folder / "first", import}, {folder / "second", import}});
    std::size_t imported = 0;
    for (const ProgramRun& run : runs) {
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string said = "Imported ";
        // Adds up the number after each "Imported "; stoul stops at the blank behind the digits.
        // How the two share the work depends on timing, but each run may be counted as new by one
        // of them only, so the sum is 240 for any split.
        for (std::size_t at = run.err.find(said); at != std::string::npos; at = run.err.find(said, at + 1))
            imported += std::stoul(run.err.substr(at + said.size()));
    }
    EXPECT_EQ(imported, static_cast<std::size_t>(kFiles * kRuns)) << runs[0].err << runs[1].err;
    EXPECT_EQ(Single("SELECT COUNT(*) FROM runs"), kFiles * kRuns);
    ExpectWholeRuns(folder / "db.sqlite", kRuns);
}

// Renders a page in headless Chromium and gives back its text as laid out,
// through a PDF print of it.
std::string RenderedText(const fs::path& page, const fs::path& scratch)
{
    // A profile inside the scratch folder keeps the browser away from the user's own, and it goes
    // when the fixture removes the folder.
    const fs::path profile = scratch / "profile";
    fs::create_directories(profile);
    const fs::path pdf = scratch / "page.pdf";
    // The paths stand in single quotes for the shell, so neither page nor scratch may hold a
    // single quote.
    std::string command = "/usr/bin/chromium --headless --disable-gpu --disable-quic --no-first-run "
                          "--disable-background-networking --disable-component-update --disable-sync "
                          "--user-data-dir='" + profile.string() + "' --print-to-pdf='" + pdf.string() +
                          "' --no-pdf-header-footer";
    // Chromium does not start as root with its sandbox on, and containers often run tests as root.
    if (::geteuid() == 0)
        command += " --no-sandbox";
    command += " 'file://" + page.string() + "' > /dev/null 2>&1 && pdftotext -layout '" + pdf.string() + "' '" +
               (scratch / "page.txt").string() + "'";
    // The two commands are joined by &&, so a failure of either gives an empty text. The files are
    // overwritten by each call, and returning here keeps an earlier page's text from being taken
    // for this one's.
    if (std::system(command.c_str()) != 0)
        return {};
    return platform::ReadWholeFile(scratch / "page.txt");
}

TEST_F(ResultsTest, TheSiteShowsItsTablesAndChartsInABrowser)
{
    // 100 synthetic tags with two runs each, joined below by A and B, make 102 tags in one site.
    WriteSyntheticFiles(folder / "in", 100, 2);
    WriteThreeTags();
    ASSERT_EQ(RunProgram(folder, {"--db=db.sqlite", "--import=in"}).status, 0);
    // The page count expected below is the index, 102 tag pages and 58 algorithm pages: 55
    // synthetic entries, the reference, MEZ and the guest.
    const ProgramRun publish = RunProgram(folder, {"--db=db.sqlite", "--publish=site"});
    ASSERT_EQ(publish.status, 0) << publish.err;
    // The synthetic entries are no field names, so each is an algorithm of its own with a page.
    EXPECT_EQ(publish.err, "Wrote site (161 pages)\n");
    const std::string index = platform::ReadWholeFile(folder / "site" / "index.html");
    EXPECT_EQ(index.find("<script"), std::string::npos);
    EXPECT_EQ(index.find("http://"), index.find("http://www.w3.org/2000/svg")) << "nothing loaded from elsewhere";
    EXPECT_EQ(index.find("https://"), std::string::npos);
    EXPECT_NE(index.find("<a href=\"tag_Tag99.html\""), std::string::npos);
    // The machines and their winners come first, tags in the order a reader counts, each with its processor.
    EXPECT_LT(index.find("id=\"machines\""), index.find("id=\"by-machine\""));
    EXPECT_LT(index.find("id=\"by-machine\""), index.find("id=\"overall\""));
    // Plain text order would put Tag10 before Tag9.
    EXPECT_LT(index.find(">Tag9</a>"), index.find(">Tag10</a>"));
    EXPECT_NE(index.find(">Tag9</a></td><td>Test processor</td>"), std::string::npos) << "the processor, no clock rate";
    EXPECT_TRUE(fs::exists(folder / "site" / "algorithm_StrIComp_MEZ_IA32_2.html"));
    // The checks above read the HTML source; this one reads what the browser laid out, so the
    // chart labels and table texts must really appear on the page.
    const std::string shown = RenderedText(folder / "site" / "index.html", folder);
    ASSERT_FALSE(shown.empty()) << "Chromium did not render the page";
    for (const char* text : {"Machines and winners", "Ranking over all machine tags", "Tag57", "StrIComp_T_3",
                             "Geometric mean ratio over all machine tags", "reference 1.0", "clear"})
        EXPECT_NE(shown.find(text), std::string::npos) << text;
    // Uses the same scratch files again; the index's text is already held in shown. The figures
    // are those of tag A from WriteThreeTags: a median ratio of 0.5000 and a spread of 1.2000.
    const std::string tagPage = RenderedText(folder / "site" / "tag_A.html", folder);
    for (const char* text : {"Machine A", "StrIComp_MEZ_IA32_2_a", "0.5000", "1.2000", "Ratio to StrIComp_RTL on A",
                             "All machines", "Winner: StrIComp_MEZ_IA32_2", "mixed", "prefix", "names",
                             "ahead of"})
        EXPECT_NE(tagPage.find(text), std::string::npos) << text << "\n" << tagPage;
}

// The files of a folder by name, hidden ones included.
std::set<std::string> FolderNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The tag and algorithm pages the index links to.
std::set<std::string> LinkedPages(const fs::path& site)
{
    const std::string index = platform::ReadWholeFile(site / "index.html");
    std::set<std::string> pages;
    const std::string link = "<a href=\"";
    // Finds links only in this exact spelling, with href as the first attribute. The set drops
    // repeats, so a page linked from several tables counts once; other targets are left out by
    // their prefix.
    for (std::size_t at = index.find(link); at != std::string::npos; at = index.find(link, at + 1)) {
        const std::size_t start = at + link.size();
        const std::string target = index.substr(start, index.find('"', start) - start);
        if (target.starts_with("tag") || target.starts_with("algorithm"))
            pages.insert(target);
    }
    return pages;
}

TEST_F(ResultsTest, APublishedSiteHoldsExactlyTheCurrentPagesUnderStableNames)
{
    WriteThreeTags();
    ASSERT_EQ(RunProgram(folder, {"--db=db.sqlite", "--import=in"}).status, 0);
    ASSERT_EQ(RunProgram(folder, {"--db=db.sqlite", "--publish=site"}).status, 0);
    const std::set<std::string> algorithmPages = {"algorithm_StrIComp_MEZ_IA32_2.html", "algorithm_StrIComp_RTL.html",
                                                  "algorithm_StrIComp_example.html"};
    // Two tags and three algorithms with the index and the style sheet: exactly seven files, so
    // any extra file fails the comparison.
    std::set<std::string> first = {"index.html", "style.css", "tag_A.html", "tag_B.html"};
    first.insert(algorithmPages.begin(), algorithmPages.end());
    EXPECT_EQ(FolderNames(folder / "site"), first);
    // A tag added before the others keeps their names; a tag that is no plain name, however long, gets a page.
    const std::string longTag(300, 'x');
    // Replaces the file from WriteThreeTags. The same content is imported under three tags below,
    // and each tag is expected to get its own runs and page.
    Write(folder / "c-results.txt", Header("benchmark", "10:00:00") + Result(kRtl, 100) + Result(kCopyA, 40) + "\r\n");
    for (const std::string& tag : {std::string("0first"), longTag, std::string("a/b <c>")})
        ASSERT_EQ(RunProgram(folder, {"--db=db.sqlite", "--import=c-results.txt", "--machine=" + tag}).status, 0);
    const ProgramRun again = RunProgram(folder, {"--db=db.sqlite", "--publish=site"});
    ASSERT_EQ(again.status, 0) << again.err;
    // The index, five tags and three algorithms. The style sheet is no page but is a file, hence
    // ten names in the folder, and the index links to eight pages, all but itself.
    EXPECT_EQ(again.err, "Wrote site (9 pages)\n");
    const std::set<std::string> names = FolderNames(folder / "site");
    EXPECT_EQ(names.size(), 10u);
    for (const char* page : {"tag_A.html", "tag_B.html", "tag_0first.html"})
        EXPECT_TRUE(names.contains(page)) << page;
    // The tag of 300 characters could not be a file name as it stands, since common Linux file
    // systems end at 255 bytes, and the slash in the other tag would split a path. Both must
    // therefore get a name made for them.
    for (const std::string& name : names)
        EXPECT_LE(name.size(), 100u) << name;
    EXPECT_EQ(LinkedPages(folder / "site").size(), 8u);
    // Another database with one tag: the pages of the others go.
    Write(folder / "in" / "StrIComp_1.3.1_Benchmark_Z.txt",
          Header("benchmark", "10:00:00") + Result(kRtl, 100) + Result(kCopyA, 40) + "\r\n");
    // Imports this one file rather than the folder, so z.sqlite knows only the tag Z. Its run has
    // no guest entry, so the guest's algorithm page has to go as well.
    ASSERT_EQ(RunProgram(folder, {"--db=z.sqlite", "--import=in/StrIComp_1.3.1_Benchmark_Z.txt"}).status, 0);
    ASSERT_EQ(RunProgram(folder, {"--db=z.sqlite", "--publish=site"}).status, 0);
    EXPECT_EQ(FolderNames(folder / "site"),
              (std::set<std::string>{"index.html", "style.css", "tag_Z.html", "algorithm_StrIComp_MEZ_IA32_2.html",
                                     "algorithm_StrIComp_RTL.html"}));
    // Publishing over an existing site must leave no names starting with ".site" beside it.
    for (const std::string& name : FolderNames(folder))
        EXPECT_FALSE(name.starts_with(".site")) << name;
}

TEST_F(ResultsTest, APublishNeverWritesThroughALinkNorReplacesAFolderOfOtherFiles)
{
    WriteThreeTags();
    ASSERT_EQ(RunProgram(folder, {"--db=db.sqlite", "--import=in"}).status, 0);
    // Three targets a publish has to refuse: a folder whose index.html is a link to a file
    // outside, a folder with a file that is no page, and a target that is itself a link to a
    // folder.
    Write(folder / "outside.html", "kept");
    fs::create_directories(folder / "linked");
    fs::create_symlink(folder / "outside.html", folder / "linked" / "index.html");
    fs::create_directories(folder / "mine");
    Write(folder / "mine" / "notes.txt", "kept");
    fs::create_directories(folder / "real");
    fs::create_directory_symlink(folder / "real", folder / "link-to-folder");
    const struct {
        const char* site;
        const char* message;
    } cases[] = {
        {"linked", "Cannot publish \"linked\": It holds the symbolic link \"index.html\", which a publish neither "
                   "follows nor removes"},
        {"mine", "Cannot publish \"mine\": It holds \"notes.txt\", which is no page of a published site"},
        {"link-to-folder", "Cannot publish \"link-to-folder\": It is a symbolic link"},
    };
    for (const auto& row : cases) {
        const ProgramRun run = RunProgram(folder, {"--db=db.sqlite", std::string("--publish=") + row.site});
        EXPECT_EQ(run.status, 2) << row.site;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    }
    // The refusal alone would not show that nothing was touched, so the link's target, the foreign
    // file, the link itself and the folder behind it are each looked at.
    EXPECT_EQ(platform::ReadWholeFile(folder / "outside.html"), "kept");
    EXPECT_EQ(platform::ReadWholeFile(folder / "mine" / "notes.txt"), "kept");
    EXPECT_TRUE(fs::is_symlink(folder / "link-to-folder"));
    EXPECT_TRUE(fs::is_empty(folder / "real"));
}

TEST_F(ResultsTest, AKilledPublishLeavesTheOldSiteOrTheNewOne)
{
    WriteThreeTags();
    // The old database is filled before the synthetic files exist, so it has just A and B. The
    // same folder, imported again afterwards, gives the new one 102 tags, and the two sites differ
    // clearly in their pages.
    ASSERT_EQ(RunProgram(folder, {"--db=old.sqlite", "--import=in"}).status, 0);
    WriteSyntheticFiles(folder / "in", 100, 1);
    ASSERT_EQ(RunProgram(folder, {"--db=new.sqlite", "--import=in"}).status, 0);
    ASSERT_EQ(RunProgram(folder, {"--db=old.sqlite", "--publish=site"}).status, 0);
    const std::set<std::string> oldPages = LinkedPages(folder / "site");
    const auto start = std::chrono::steady_clock::now();
    // One publish serves two ends: its time bounds the kill moments, and its index gives the page
    // set that a complete new site must have.
    ASSERT_EQ(RunProgram(folder, {"--db=new.sqlite", "--publish=measure"}).status, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const std::set<std::string> newPages = LinkedPages(folder / "measure");
    // A new seed for each run tries other moments each time; the trace below shows the seed and
    // the delay with a failure.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> moment(0, whole.count());
    for (int attempt = 0; attempt < 10; ++attempt) {
        const std::chrono::microseconds delay(moment(random));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill after " + std::to_string(delay.count()) + " us");
        // Each kill goes back and forth between the two sites.
        const std::string database = attempt % 2 == 0 ? "--db=new.sqlite" : "--db=old.sqlite";
        // The result is left unused, as finishing and being killed are both allowed; only the
        // state of the site counts.
        RunProgramKilledAfter(folder, {database, "--publish=site"}, delay);
        const std::set<std::string> linked = LinkedPages(folder / "site");
        EXPECT_TRUE(linked == oldPages || linked == newPages) << linked.size() << " pages linked";
        // The folder must hold exactly what its own index links to, with the index and the style
        // sheet. Pages of one site beside the index of the other would fail here even though the
        // index itself is whole.
        std::set<std::string> expected = linked;
        expected.insert({"index.html", "style.css"});
        EXPECT_EQ(FolderNames(folder / "site"), expected);
    }
    // A publish that runs to its end has to work after any of the kills and also clear away what
    // they left beside the site.
    ASSERT_EQ(RunProgram(folder, {"--db=old.sqlite", "--publish=site"}).status, 0);
    EXPECT_EQ(LinkedPages(folder / "site"), oldPages);
    for (const std::string& name : FolderNames(folder))
        EXPECT_FALSE(name.starts_with(".site")) << "left by a killed publish: " << name;
}

TEST_F(ResultsTest, FileNamesInMessagesShowControlBytesEscaped)
{
    WriteThreeTags();
    // Holds an escape byte (0x1B) that starts a terminal colour sequence, and a bell (0x07).
    // Printed raw they would act on the terminal; the messages must show them as the characters
    // \x1B and \x07.
    const std::string named = "run\x1b[31m\x07.txt";
    Write(folder / named, Header("benchmark", "10:00:00") + Result(kRtl, 100) + Result(kCopyA, 50) + "\r\n");
    Write(folder / ("bad\x1b" ".txt"), "nothing\r\n");
    // --machine=T gives both files a tag, so the second is refused for its content and not for its
    // name.
    const ProgramRun import =
        RunProgram(folder, {"--db=db.sqlite", "--import=" + named, "--import=bad\x1b.txt", "--machine=T"});
    EXPECT_EQ(import.err, "Imported 1 run from run\\x1B[31m\\x07.txt (0 already stored)\n"
                          "Error: \"bad\\x1B.txt\": not a result file: it holds no run header; nothing of it was "
                          "stored\n");
    // Names the user gives for output are escaped like those of input files. The four pages are
    // the index, the tag T and the algorithms of the two entries in the one imported run.
    const ProgramRun publish = RunProgram(folder, {"--db=db.sqlite", "--publish=s\x1b", "--winners-table=w\x07"});
    EXPECT_EQ(publish.err, "Wrote s\\x1B (4 pages)\nWrote w\\x07 (0 machine tags)\n");
}

} // namespace
} // namespace e2e_test
