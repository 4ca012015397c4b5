/*
 * Result text files and JSON run files are imported into a SQLite database, and the tests check
 * what is stored, what is recognised as stored before and what is refused whole. Input is written
 * into a scratch folder, imported into db.sqlite there and read back with SQL or through the
 * readers that feed the rankings. A second fixture builds on the first and writes the same runs in
 * both forms, to show that the import matches them. Some tests also drop columns and lower the
 * schema number, to check databases of earlier schemas.
 */
#include "json/JsonRun.h"
#include "report/RunHeader.h"
#include "results/Import.h"
#include "results/ImportError.h"
#include "results/Schema.h"
#include "results/StoredRuns.h"
#include "tests/platform/SwappedAfterTheCheck.h"
#include "tests/results/ResultsFixture.h"

#include <cerrno>
#include <sstream>
#include <sys/stat.h>

namespace results_test {
namespace {

namespace fs = std::filesystem;

// The import takes the machine tag from this name, here Dothan. Tests that write a result file
// under a name without that pattern have to pass a tag themselves.
constexpr const char* kBenchmarkName = "StrIComp_1.3.1_Benchmark_Dothan.txt";

// The fields are entry, digit, three figures and their total. The totals have to be true sums, 65
// + 65 + 53 = 183 and 37 + 154 + 197 = 388, or the import refuses the file. The third line is a
// failed run, whose 9999s must not be stored as figures.
const std::vector<std::string> kBenchmarkLines = {"StrIComp_RTL\t4\t65\t65\t53\t183",
                                                  "StrIComp_MEZ_IA32_2_a\t8\t37\t154\t197\t388",
                                                  "StrIComp_MEZ_IA32_2_b\tC\tFailed\t9999\t9999\t9999"};

// The helpers open db.sqlite anew for each call and let go of it on return, so a test reads back
// what reached the database and not something left over in a connection.
class ImportTest : public ScratchFolder {
protected:
    // The table's name is joined into the SQL because SQLite binds values and not table names, so
    // pass only fixed names. COUNT(*) gives one row even for an empty table, which is why the
    // result of Step is not looked at.
    std::int64_t Count(const char* table) const
    {
        const std::unique_ptr<results::Database> database = results::OpenForReading(folder / "db.sqlite");
        results::Statement count = database->Prepare(std::string("SELECT COUNT(*) FROM ") + table);
        count.Step();
        return count.Integer(0);
    }

    // An empty tag stands for no machine option. Opening for writing also makes the database when
    // there is none yet, so tests need no set-up for it.
    results::ImportCounts Import(const fs::path& file, const std::string& tag = {})
    {
        const std::unique_ptr<results::Database> database = results::OpenForWriting(folder / "db.sqlite");
        return results::ImportFile(*database, file, tag);
    }

    // The reason a file is refused, with nothing of it stored.
    std::string Refusal(const fs::path& file, const std::string& tag = {})
    {
        try {
            Import(file, tag);
        } catch (const results::ImportError& error) {
            // The counts cover whole tables, not just this file's rows. Refusal therefore fits
            // only a database into which nothing has been stored before, and a test that also
            // needs a successful import does that afterwards.
            EXPECT_EQ(Count("runs"), 0) << error.what();
            EXPECT_EQ(Count("lines"), 0) << error.what();
            return error.what();
        }
        // Reached only when the import went through. The empty text returned next makes the
        // caller's search for a reason fail as well.
        ADD_FAILURE() << file << " was not refused";
        return {};
    }
};

TEST_F(ImportTest, StoresEveryRunWithItsHeaderTagAndLines)
{
    const fs::path file =
        Write(kBenchmarkName, "line kept by an earlier version\r\n" + RunBlock("benchmark", kBenchmarkLines) +
                                  RunBlock("validation", {"StrIComp_RTL\t4\tPassed", "StrIComp_RTL\t4"}, "10:05:00"));
    const results::ImportCounts counts = Import(file);
    EXPECT_EQ(counts.stored, 2u);
    EXPECT_EQ(counts.alreadyStored, 0u);
    const std::unique_ptr<results::Database> database = results::OpenForReading(folder / "db.sqlite");
    results::Statement runs = database->Prepare(
        "SELECT machine_tag, processor, operating_system, program_version, compiler_settings, run_date, run_time, "
        "kind, source_position, line_count FROM runs ORDER BY id");
    ASSERT_TRUE(runs.Step());
    EXPECT_EQ(runs.Text(0), "Dothan");
    EXPECT_EQ(runs.Text(1), "AMD EPYC (AuthenticAMD), 2994.4 MHz");
    EXPECT_EQ(runs.Text(2), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(runs.Text(3), "1.3.1");
    EXPECT_EQ(runs.Text(4), "R- Q- O+");
    EXPECT_EQ(runs.Text(5), "26.12.2026");
    EXPECT_EQ(runs.Text(6), "10:00:00");
    EXPECT_EQ(runs.Text(7), "benchmark");
    EXPECT_EQ(runs.Integer(8), 2);
    EXPECT_EQ(runs.Integer(9), 3);
    ASSERT_TRUE(runs.Step());
    EXPECT_EQ(runs.Text(7), "validation");
    EXPECT_EQ(runs.Integer(8), 8);
    // The block holds two lines, but the one with two fields, an entry and a digit, is passed over
    // without being counted or refused. Lines of one, four, five or seven fields are refused, as
    // later tests show.
    EXPECT_EQ(runs.Integer(9), 1) << "Align Check's line carries no result";
    results::Statement lines =
        database->Prepare("SELECT entry, digit, outcome, weighted_mixed, total FROM lines ORDER BY run_id, position");
    // Where figures is false the columns must be NULL, and the zeros in mixed and total only fill
    // the row without being compared.
    const struct {
        const char* entry;
        const char* digit;
        const char* outcome;
        bool figures;
        std::int64_t mixed;
        std::int64_t total;
    } expected[] = {{"StrIComp_RTL", "4", "result", true, 65, 183},
                    {"StrIComp_MEZ_IA32_2_a", "8", "result", true, 37, 388},
                    {"StrIComp_MEZ_IA32_2_b", "C", "failure", false, 0, 0},
                    {"StrIComp_RTL", "4", "passed", false, 0, 0}};
    for (const auto& row : expected) {
        ASSERT_TRUE(lines.Step());
        EXPECT_EQ(lines.Text(0), row.entry);
        EXPECT_EQ(lines.Text(1), row.digit);
        EXPECT_EQ(lines.Text(2), row.outcome);
        EXPECT_EQ(!lines.IsNull(3), row.figures) << row.entry << ": a failure is no 9999";
        if (row.figures) {
            EXPECT_EQ(lines.Integer(3), row.mixed);
            EXPECT_EQ(lines.Integer(4), row.total);
        }
    }
    // Three benchmark lines and one validation line make four rows; a fifth would be the line
    // without a result.
    EXPECT_FALSE(lines.Step());
}

TEST_F(ImportTest, TheSameRunsTwiceAreStoredOnce)
{
    // Three imports follow. The first stores the run and the second finds it again. The third file
    // holds that run and one of 11:00:00, of which only the later is new.
    const std::string content = RunBlock("benchmark", kBenchmarkLines);
    EXPECT_EQ(Import(Write(kBenchmarkName, content)).stored, 1u);
    // The same content with LF line ends and under another name is the same run.
    const results::ImportCounts again =
        Import(Write("copy.txt", RunBlock("benchmark", kBenchmarkLines, "10:00:00", "\n")), "Dothan");
    EXPECT_EQ(again.stored, 0u);
    EXPECT_EQ(again.alreadyStored, 1u);
    EXPECT_EQ(Count("runs"), 1);
    // The import that found its run stored must not add the lines a second time either.
    EXPECT_EQ(Count("lines"), 3);
    // Another time of day is another run.
    EXPECT_EQ(Import(Write(kBenchmarkName, content + RunBlock("benchmark", kBenchmarkLines, "11:00:00"))).stored, 1u);
}

TEST_F(ImportTest, ATagFromTheNameWinsOverTheMachineOption)
{
    // Both imports pass the tag Other, but this file's name already carries Dothan, and that one
    // is kept. The second file has no tag in its name and so takes the option. Its time differs to
    // make it a run of its own.
    Import(Write(kBenchmarkName, RunBlock("benchmark", kBenchmarkLines)), "Other");
    Import(Write("mine.txt", RunBlock("benchmark", kBenchmarkLines, "12:00:00")), "Other");
    const std::unique_ptr<results::Database> database = results::OpenForReading(folder / "db.sqlite");
    std::vector<std::string> tags;
    for (const results::TagMachine& machine : results::ReadTagMachines(*database))
        tags.push_back(machine.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"Dothan", "Other"}));
}

TEST_F(ImportTest, BadInputIsRefusedNamingFileAndLine)
{
    const std::string good = RunBlock("benchmark", kBenchmarkLines);
    const std::string header = good.substr(0, good.find("StrIComp_RTL"));
    const struct {
        const char* what;
        std::string content;
        const char* reason;
    } cases[] = {
        {"no run at all", "Function\tDigit\r\nsome text\r\n", "\": not a result file: it holds no run header"},
        {"an empty file", "", "not a result file: it holds no run header"},
        {"an unreadable second header line", good + "[26.12.2026 11:00:00] Running \"DovIZuraVU\" benchmark version "
                                                    "1.3.1 with compiler settings: \"R- Q- O+\".\r\nCPU: x\r\n",
         "line 8: the run header's second line cannot be read"},
        {"too few fields", header + "StrIComp_RTL\t4\t65\t65\t183\r\n\r\n", "line 3: a line of 5 fields"},
        {"too many fields", header + "StrIComp_RTL\t4\t65\t65\t53\t183\t1\r\n\r\n", "line 3: a line of 7 fields"},
        {"one field", header + "StrIComp_RTL\r\n\r\n", "line 3: a line of 1 field "},
        {"a number that is not one", header + "StrIComp_RTL\t4\t65\t6x\t53\t183\r\n\r\n",
         "line 3: a result line's figures are not all whole numbers"},
        {"a negative number", header + "StrIComp_RTL\t4\t65\t-6\t53\t183\r\n\r\n", "line 3: a result line's figures"},
        {"a number beyond 32 bits", header + "StrIComp_RTL\t4\t65\t65\t53\t4294967296\r\n\r\n",
         "line 3: a result line's figures"},
        {"a verdict that is neither", header + "StrIComp_RTL\t4\tpassed\r\n\r\n",
         "line 3: a validation line's verdict"},
        {"a run cut off at the end", good + header + "StrIComp_RTL\t4\t65\t65\t53\t183\r\n",
         "line 7: the run ends before its closing empty line"},
        {"a run cut off by the next", header + "StrIComp_RTL\t4\t65\t65\t53\t183\r\n" + good,
         "line 4: a run header where the run of line 1 should have ended"},
        {"a header cut off", good + header.substr(0, header.find("OS:")), "line 7: the run ends before"},
        {"a binary file", good + std::string("\x7f" "ELF\0\0\0", 7), "a binary file"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // The rows write to the same name in turn. As they are all refused, the database stays
        // empty, which Refusal relies on.
        const fs::path file = Write(kBenchmarkName, row.content);
        const std::string reason = Refusal(file);
        // The message has to open with the full path in quotes, so that an import of many files
        // shows which one was meant.
        std::string quotedName = "\"";
        quotedName += file.string();
        quotedName += '"';
        EXPECT_TRUE(reason.starts_with(quotedName)) << reason;
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
    }
}

TEST_F(ImportTest, DamagedAndImplausibleRunsAreRefusedWholeAndAByteOrderMarkIsNothing)
{
    const std::string good = RunBlock("benchmark", kBenchmarkLines);
    const std::string header = good.substr(0, good.find("StrIComp_RTL"));
    // The second header line alone, for a run whose first line is lost.
    const std::string second = header.substr(header.find("OS:"));
    const struct {
        const char* what;
        std::string content;
        const char* reason;
    } cases[] = {
        {"a stray empty line inside a run", header + kBenchmarkLines[0] + "\r\n\r\n" + kBenchmarkLines[1] + "\r\n\r\n",
         "line 5: a report line outside any run"},
        {"a damaged first header line", good + "[26.12.2026 11:00:00] Runing" + header.substr(header.find(" \"")) +
                                            kBenchmarkLines[0] + "\r\n\r\n",
         "line 8: a run header's second line without its first"},
        {"a header's first line lost", good + second + kBenchmarkLines[0] + "\r\n\r\n",
         "line 7: a run header's second line without its first"},
        {"a verdict after the run", good + "StrIComp_RTL\t4\tPassed\r\n", "line 7: a report line outside any run"},
        {"a run without the reference", header + kBenchmarkLines[1] + "\r\n\r\n",
         "line 1: a benchmark run without a line of StrIComp_RTL"},
        {"a reference total of 0", header + "StrIComp_RTL\t4\t0\t0\t0\t0\r\n\r\n",
         "line 3: a result line whose figures are all 0"},
        {"an all-zero line", header + kBenchmarkLines[0] + "\r\nStrIComp_X\t0\t0\t0\t0\t0\r\n\r\n",
         "line 4: a result line whose figures are all 0"},
        {"a total that is no sum", header + "StrIComp_RTL\t4\t65\t65\t53\t184\r\n\r\n",
         "line 3: a result line whose total is not the sum of its three figures"},
        {"a byte order mark inside", "\xEF\xBB\xBF" + good + "\xEF\xBB\xBF" + good, "line 8: a run header's second line"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Checked through Refusal, so that a run found faulty only at a late line must leave
        // neither its row nor its earlier lines behind.
        const std::string reason = Refusal(Write(kBenchmarkName, row.content));
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
    }
    // Lines an earlier version kept between runs are still passed over.
    EXPECT_EQ(Import(Write(kBenchmarkName, "Function\tDigit\r\n" + good + "a note\r\n\r\n")).stored, 1u);
    // A byte order mark at the start, as an editor saving UTF-8 writes it, is read as nothing.
    EXPECT_EQ(Import(Write("bom.txt", "\xEF\xBB\xBF" + RunBlock("benchmark", kBenchmarkLines, "11:00:00")), "Dothan")
                  .stored,
              1u);
}

TEST_F(ImportTest, ALongRunIsStoredWholeAndFoundAgain)
{
    // Lines are stored as they are read; the run's identity is the same as if it had been read whole.
    std::vector<std::string> lines{kBenchmarkLines[0]};
    // With the reference line this makes 5000 benchmark lines, and the validation line brings the
    // count to 5001. The total is 6 because 1 + 2 + 3 is; another value would have the file
    // refused.
    for (int line = 1; line < 5000; ++line)
        lines.push_back("StrIComp_T_" + std::to_string(line) + "\t0\t1\t2\t3\t" + std::to_string(6));
    const std::string content = RunBlock("benchmark", lines) + RunBlock("validation", {"StrIComp_RTL\t4\tPassed"});
    // The last argument is the size up to which a file is kept in memory after its checking read.
    // With 0 the file is read a second time for storing, and with the usual limit it is not. Both
    // ways have to give a run the same identity, or a repeated import would store it twice.
    const auto import = [&](const fs::path& file, const std::string& tag, std::uintmax_t keptWhole) {
        const std::unique_ptr<results::Database> database = results::OpenForWriting(folder / "db.sqlite");
        return results::ImportFile(*database, file, tag, platform::SystemFileCalls(), keptWhole);
    };
    // Read twice, stored as the second reading goes; then the same runs kept whole are found stored.
    const results::ImportCounts first = import(Write(kBenchmarkName, content), "", 0);
    EXPECT_EQ(first.stored, 2u);
    EXPECT_EQ(Count("lines"), 5001);
    const results::ImportCounts again = import(Write("copy.txt", content), "Dothan", results::kLargestFileKeptWhole);
    EXPECT_EQ(again.stored, 0u);
    EXPECT_EQ(again.alreadyStored, 2u);
    // The two-reading way has to recognise stored runs as well, not only store new ones.
    EXPECT_EQ(import(Write("third.txt", content), "Dothan", 0).alreadyStored, 2u);
    EXPECT_EQ(Count("lines"), 5001);
    // A refusal on the first reading stores nothing, in either way.
    for (const std::uintmax_t keptWhole : {std::uintmax_t{0}, results::kLargestFileKeptWhole})
        EXPECT_THROW(import(Write("bad.txt", content + RunBlock("benchmark", {"StrIComp_RTL\t4\t1\t1\t1\t4"})), "Other",
                            keptWhole),
                     results::ImportError);
    // In the refused file the faulty run comes last, with a total of 4 where 1 + 1 + 1 is 3. The
    // refusal thus falls after two acceptable runs have been read, and still nothing is added.
    EXPECT_EQ(Count("runs"), 2);
}

TEST_F(ImportTest, PathsThatNameNoFileAreSaidSoAndMakeNoDatabase)
{
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "nested" / "deeper");
    // A good result file two levels down. It is not read, but the message for this folder mentions
    // the subfolders, unlike the one for the empty folder.
    Write("nested/deeper/" + std::string(kBenchmarkName), RunBlock("benchmark", kBenchmarkLines));
    // The number 1e400 lies beyond the largest double, about 1.8e308, so the file is refused while
    // it is being read and before a database is needed.
    Write("bad.json", R"({"context": {"machine_tag": "T"}, "benchmarks": [{"run_name": "X/mixed", "run": 1e400}]})");
    const struct {
        const char* what;
        fs::path path;
        std::string message;
    } cases[] = {
        {"a missing path", folder / "missing", "Error: \"" + (folder / "missing").string() + "\": no such file\n"},
        {"an empty folder", folder / "empty",
         "Error: \"" + (folder / "empty").string() + "\": no result or JSON files in it\n"},
        {"files only in subfolders", folder / "nested",
         "Error: \"" + (folder / "nested").string() +
             "\": no result or JSON files in it (the files of its subfolders are not read)\n"},
        {"a refused file", folder / "bad.json",
         "Error: \"" + (folder / "bad.json").string() +
             "\": not a JSON run file of this program: the number 1e400 is beyond the range of a double; nothing of "
             "it was stored\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        std::ostringstream err;
        bool asked = false;
        // ImportPaths gets a function that supplies the database instead of an open one, so that a
        // call with nothing to store leaves no new file behind. This function notes that it was
        // asked and throws, and none of the four paths may get that far.
        EXPECT_FALSE(results::ImportPaths(
            [&]() -> results::Database& {
                asked = true;
                throw results::DatabaseError("not to be opened");
            },
            {row.path.string()}, "", [&](const std::string& line) { err << line << '\n'; }));
        // The whole output is compared, so a second message or a summary line would fail the test
        // too.
        EXPECT_EQ(err.str(), row.message);
        EXPECT_FALSE(asked) << "a database was made for nothing to store";
    }
}

TEST_F(ImportTest, ANameWithoutTagNeedsTheMachineOption)
{
    const fs::path file = Write("results.txt", RunBlock("benchmark", kBenchmarkLines));
    EXPECT_NE(Refusal(file).find("carries no machine tag (StrIComp_<version>_Benchmark_<tag>.txt); give one with "
                                 "--machine=TAG"),
              std::string::npos);
    // The same file goes in once a tag is given. The refusal before left no trace that would make
    // it count as already stored.
    EXPECT_EQ(Import(file, "Yonah").stored, 1u);
}

TEST_F(ImportTest, HugeFilesAreReadInBoundedMemory)
{
    // A line longer than the reader keeps is refused when that much has been read, not at the file's end.
    const fs::path longLine = Write(kBenchmarkName, RunBlock("benchmark", kBenchmarkLines) + std::string(3 << 20, 'x'));
    EXPECT_NE(Refusal(longLine).find("line 7: the line is longer than 1 MiB"), std::string::npos);
    // A 1 GB file of nothing (sparse, so the test writes nothing) is refused at its first block.
    const fs::path gigabyte = folder / "StrIComp_1.3.1_Validation_Dothan.txt";
    // The file begins with a readable run, so the zero bytes behind it are the reason for the
    // refusal, not the text.
    Write(gigabyte.filename().string(), RunBlock("validation", {"StrIComp_RTL\t4\tPassed"}));
    // Growing a file this way fills it with zero bytes that read as NUL. They begin right after
    // the short run, within the first block read.
    fs::resize_file(gigabyte, std::uintmax_t{1} << 30);
    EXPECT_NE(Refusal(gigabyte).find("a binary file"), std::string::npos);
}

// The system's read fails part way, as a failing disk would make it.
class FailingReads final : public platform::FileCalls {
public:
    // Only reading is replaced; the other calls stay those of the base class, so the file is found
    // and opened as usual and fails at its first read. errno has to be set before returning -1, as
    // the message's "Input/output error" is the text for EIO.
    ssize_t Read(int, char*, std::size_t) override
    {
        errno = EIO;
        return -1;
    }
};

TEST_F(ImportTest, FilesThatCannotBeReadAreRefused)
{
    FailingReads failing;
    platform_test::SwappedAfterTheCheck fifoInResultFile(platform_test::PutFifo);
    platform_test::SwappedAfterTheCheck fifoInJson(platform_test::PutFifo);
    const fs::path file = Write(kBenchmarkName, RunBlock("benchmark", kBenchmarkLines));
    const struct {
        const char* what;
        fs::path file;
        // A reference, so that the import calls the derived object's own functions. A copy held as
        // the base type would lose them.
        platform::FileCalls& calls;
        const char* reason;
    } cases[] = {
        {"a read error", file, failing, "line 1: cannot be read: Input/output error"},
        {"a missing file", folder / "StrIComp_1.3.1_Benchmark_Gone.txt", platform::SystemFileCalls(),
         "cannot be read: No such file or directory"},
        {"a folder named like a result file", folder / "StrIComp_1.3.1_Benchmark_Dir.txt", platform::SystemFileCalls(),
         "cannot be read: not a regular file"},
        {"a JSON read error", Write("run.json", "{}"), failing, "cannot be read: Input/output error"},
        // Refused from the opened file, without waiting for a writer.
        {"a FIFO put in a result file's place after its check", Write("StrIComp_1.3.1_Benchmark_Fifo.txt", ""),
         fifoInResultFile, "cannot be read: not a regular file"},
        {"a FIFO put in a JSON file's place after its check", Write("fifo.json", "{}"), fifoInJson,
         "cannot be read: not a regular file"},
    };
    // The table above holds only this path, so it is enough to make the folder before the loop
    // reaches its row.
    fs::create_directory(folder / "StrIComp_1.3.1_Benchmark_Dir.txt");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        try {
            const std::unique_ptr<results::Database> database = results::OpenForWriting(folder / "db.sqlite");
            // No tag is passed, and the JSON files name none. They must fail at being read, before
            // a missing tag could become the reason.
            results::ImportFile(*database, row.file, "", row.calls);
            ADD_FAILURE() << "not refused";
        } catch (const results::ImportError& error) {
            EXPECT_NE(std::string(error.what()).find(row.reason), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(Count("runs"), 0);
}

TEST_F(ImportTest, AFolderGoesOnPastARefusedFileAndSaysSoPerFile)
{
    Write(kBenchmarkName, RunBlock("benchmark", kBenchmarkLines));
    // Four fields fit neither a result line with six nor a validation line with three.
    Write("StrIComp_1.3.1_Benchmark_Bad.txt", RunBlock("benchmark", {"StrIComp_RTL\t4\t65\t65"}));
    Write("StrIComp_1.3.1_Results_Dothan.txt", "a saved report is no result file and is not read\r\n");
    Write("notes.txt", "neither is this\r\n");
    std::ostringstream err;
    const std::unique_ptr<results::Database> database = results::OpenForWriting(folder / "db.sqlite");
    // The folder and then a file from it are given, so the good file is imported twice: the first
    // time its run is stored, the second time it is found. The return value is false because one
    // file was refused, although the others went in.
    EXPECT_FALSE(ImportInto(*database, {folder.string(), folder / kBenchmarkName}, err));
    const std::string bad = (folder / "StrIComp_1.3.1_Benchmark_Bad.txt").string();
    const std::string good = (folder / kBenchmarkName).string();
    // Comparing the full text also shows that the saved report and the notes are passed over
    // without a message, and that the refusal is told when its file's turn comes, before the file
    // that sorts after it.
    EXPECT_EQ(err.str(), "Error: \"" + bad + "\", line 3: a line of 4 fields (a result line has 6, a validation line " +
                             "3); nothing of it was stored\n" +
                             "Imported 1 run from " + good + " (0 already stored)\n" +
                             "Imported 0 runs from " + good + " (1 already stored)\n");
}

TEST_F(ImportTest, JsonFilesGiveABenchmarkAndAValidationRun)
{
    // A benchmark run has one row per workload, and its rows repeat the same digit and figures.
    // The two rows of StrIComp_RTL share run 0 and become one stored line. The failure stands in a
    // list of its own, with run 1 between the runs 0 and 2.
    const fs::path file = Write("run.json", R"({"context": {"machine_tag": "Dothan", "processor": "P", "date": "2026-12-26T10:00:00+01:00",
      "operating_system": "OS", "program_version": "1.3.1", "compiler": "GCC", "compiler_settings": "R- Q- O+"},
      "benchmarks": [
        {"run_name": "StrIComp_RTL/mixed", "run": 0, "alignment_digit": "4", "weighted_mixed": 65, "weighted_prefix": 65, "weighted_names": 53, "total": 183},
        {"run_name": "StrIComp_RTL/prefix", "run": 0, "alignment_digit": "4", "weighted_mixed": 65, "weighted_prefix": 65, "weighted_names": 53, "total": 183},
        {"run_name": "X_a/mixed", "run": 2, "alignment_digit": "8", "weighted_mixed": 1, "weighted_prefix": 2, "weighted_names": 3, "total": 6}],
      "benchmark_failures": [{"entry": "X_b", "digit": "C", "run": 1, "error": "fault"}],
      "validations": [{"entry": "X_a", "digit": "8", "passed": true}, {"entry": "X_b", "digit": "C", "passed": false}]})");
    EXPECT_EQ(Import(file).stored, 2u);
    // Three benchmark lines, namely StrIComp_RTL, X_a and the failed X_b, and two validation
    // lines.
    EXPECT_EQ(Count("lines"), 5);
    const std::unique_ptr<results::Database> database = results::OpenForReading(folder / "db.sqlite");
    const std::vector<results::TagRuns> tags = results::ReadTagRuns(*database);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].tag, "Dothan");
    ASSERT_EQ(tags[0].benchmarkRuns.size(), 1u);
    ASSERT_EQ(tags[0].benchmarkRuns[0].size(), 2u) << "the failed run X_b gives no figures";
    EXPECT_EQ(tags[0].benchmarkRuns[0][1].entry, "X_a");
    // A failed validation is a verdict too, so both are given.
    EXPECT_EQ(tags[0].verdicts.size(), 2u);
    EXPECT_EQ(Import(file).alreadyStored, 2u);
}

TEST_F(ImportTest, OneMachineReadsTheSameFromItsResultFileAndItsJson)
{
    const report::MachineDescription machine{"Dothan",  "Intel(R) Pentium(R) M processor 1.60GHz, 1600.4 MHz",
                                             "MMX SSE SSE2", "Debian GNU/Linux 12 (bookworm)",
                                             "1.3.1",   "GCC12.2.0",
                                             "R- Q- O+"};
    // The header is made by the program's own composing function and not typed in, so the test
    // follows the format if it changes.
    const std::array<std::string, 2> header =
        report::ComposeRunHeader({"26.12.2026", "10:00:00", "DovIZuraVU", report::RunKind::Validation, machine});
    Import(Write("StrIComp_1.3.1_Validation_Dothan.txt",
                 header[0] + "\r\n" + header[1] + "\r\nStrIComp_RTL\t4\tPassed\r\n\r\n"));
    // The texts of every stored run, one row each in the order of storing. The six columns are in
    // the same order as the expected lists below, where index 4 is the compiler.
    const auto texts = [this] {
        const std::unique_ptr<results::Database> database = results::OpenForReading(folder / "db.sqlite");
        results::Statement runs = database->Prepare("SELECT machine_tag, processor, operating_system, program_version, "
                                                    "compiler, compiler_settings FROM runs ORDER BY id");
        std::vector<std::vector<std::string>> rows;
        while (runs.Step()) {
            rows.emplace_back();
            for (int column = 0; column < 6; ++column)
                rows.back().emplace_back(runs.Text(column));
        }
        return rows;
    };
    const std::vector<std::string> fromJson{machine.machineTag,     machine.processor, machine.operatingSystem,
                                            machine.programVersion, machine.compiler,  machine.compilerSettings};
    // A result file's header names no compiler: that text alone stays empty.
    std::vector<std::string> fromResultFile = fromJson;
    fromResultFile[4].clear();
    // One row is expected here and again at the end, so the comparison would also catch a second
    // run.
    EXPECT_EQ(texts(), std::vector<std::vector<std::string>>{fromResultFile});

    json::JsonRunContext context;
    // The same moment as the result file's date and time, written in the JSON file's way. Without
    // that match the import would store a second run.
    context.date = "2026-12-26T10:00:00+01:00";
    context.machine = machine;
    report::RunLog log;
    log.validations.push_back({"StrIComp_RTL", '4', true, std::nullopt, "", ""});
    // The run counts as already stored although its row changes: the import finds it and fills in
    // the compiler that was empty.
    EXPECT_EQ(Import(Write("run.json", json::ComposeJsonRun(context, log))).alreadyStored, 1u);
    // The same run from its JSON file brings the compiler.
    EXPECT_EQ(texts(), std::vector<std::vector<std::string>>{fromJson});
}

// One Benchmark All and one Validate All of a machine as the program writes
// them: the result files, dated in the writer's locale, and the JSON file,
// dated a little later, its lines in the order they ran.
class OneRunInBothForms : public ImportTest {
protected:
    struct Line {
        const char* entry;
        char digit;
        // In the order mixed, prefix, names, as the result file's columns have them.
        std::array<std::int32_t, 3> weighted;
    };
    // The JSON file takes the lines in this order, while the result files may take them in
    // another. The reference stands in the middle, so a run need not begin with it.
    static constexpr Line kLines[] = {{"StrIComp_MEZ_IA32_2_a", '8', {37, 154, 197}},
                                      {"StrIComp_RTL", '4', {65, 65, 53}},
                                      {"StrIComp_MEZ_IA32_2_b", 'C', {40, 150, 200}}};
    const report::MachineDescription machine{"Dothan", "Intel(R) Pentium(R) M processor 1.60GHz, 1600.4 MHz",
                                             "MMX SSE SSE2", "Debian GNU/Linux 12 (bookworm)", "1.3.1",
                                             "GCC12.2.0", "R- Q- O+"};

    // The two result files, the lines in the order given.
    std::vector<fs::path> ResultFiles(const std::string& date, const std::string& time,
                                      const std::vector<std::size_t>& order = {0, 1, 2})
    {
        std::string benchmark;
        std::string validation;
        // The indexes pick from kLines. Both texts are built in one pass, so the benchmark and the
        // validation run list their entries in the same order.
        for (const std::size_t index : order) {
            const Line& line = kLines[index];
            const std::array<std::int32_t, 3>& w = line.weighted;
            benchmark += std::string(line.entry) + "\t" + line.digit + "\t" + std::to_string(w[0]) + "\t" +
                         std::to_string(w[1]) + "\t" + std::to_string(w[2]) + "\t" +
                         std::to_string(w[0] + w[1] + w[2]) + "\r\n";
            validation += std::string(line.entry) + "\t" + line.digit + "\tPassed\r\n";
        }
        const auto block = [&](report::RunKind kind, const std::string& lines) {
            const std::array<std::string, 2> header =
                report::ComposeRunHeader({date, time, "DovIZuraVU", kind, machine});
            // The lines bring their own line ends, so the last one here makes the empty line that
            // closes the run. Without it the import would refuse the run as cut off.
            return header[0] + "\r\n" + header[1] + "\r\n" + lines + "\r\n";
        };
        // Benchmark first, then validation; callers rely on getting one run from each file. The
        // names are fixed, so a later call replaces the files of an earlier one.
        return {Write("StrIComp_1.3.1_Benchmark_Dothan.txt", block(report::RunKind::Benchmark, benchmark)),
                Write("StrIComp_1.3.1_Validation_Dothan.txt", block(report::RunKind::Validation, validation))};
    }

    // The JSON file, one figure of the last line changed by change.
    fs::path JsonFile(const std::string& date, std::int32_t change = 0)
    {
        json::JsonRunContext context;
        context.date = date;
        context.machine = machine;
        report::RunLog log;
        for (const Line& line : kLines) {
            // The total is left at 0 here and set further down, after the change has been made to
            // the figures.
            report::BenchmarkRunRecord run{{line.entry, line.digit, false, line.weighted, 0}, 0, "Benchmark All", {}, ""};
            // One row per workload, as the program writes them; the import has to join the three
            // into one line again.
            for (const char* workload : {"mixed", "prefix", "names"})
                run.workloads.push_back({workload, 10, {100.0}, {}});
            log.benchmarks.push_back(std::move(run));
            log.validations.push_back({line.entry, line.digit, true, std::nullopt, "", ""});
        }
        // Only the last benchmark line changes, and not the validations: with a change of 1 its
        // second figure goes from 150 to 151.
        log.benchmarks.back().outcome.weighted[1] += change;
        // Totals come last, so that a changed figure still gives a true sum, here 391 instead of
        // 390. Otherwise the import would refuse the file instead of seeing another run.
        for (report::BenchmarkRunRecord& run : log.benchmarks)
            run.outcome.total = run.outcome.weighted[0] + run.outcome.weighted[1] + run.outcome.weighted[2];
        return Write("run.json", json::ComposeJsonRun(context, log));
    }

    std::vector<std::string> Compilers() const
    {
        const std::unique_ptr<results::Database> database = results::OpenForReading(folder / "db.sqlite");
        results::Statement runs = database->Prepare("SELECT compiler FROM runs ORDER BY id");
        std::vector<std::string> compilers;
        while (runs.Step())
            compilers.emplace_back(runs.Text(0));
        return compilers;
    }
};

TEST_F(OneRunInBothForms, IsStoredOnceInEitherOrderAndTakesTheJsonFilesCompiler)
{
    // The two forms match when their local clock times lie close together: one second apart for
    // de_DE, 70 seconds for en_US, where 10:00:00 PM is 22:00:00, and 50 seconds over midnight for
    // en_GB. The offsets after the JSON times vary without mattering, since a result file states
    // none. The Japanese date is split into several literals because a digit right after an escape
    // such as \xB4 would be read as part of it.
    const struct {
        const char* locale;
        const char* date;
        const char* time;
        const char* json;
    } cases[] = {
        {"C", "12/26/26", "10:00:00", "2026-12-26T10:00:00+01:00"},
        {"de_DE", "26.12.2026", "23:59:58", "2026-12-26T23:59:59+01:00"},
        {"en_US", "12/26/2026", "10:00:00 PM", "2026-12-26T22:01:10-05:00"},
        {"en_GB, over midnight", "26/12/26", "23:59:30", "2026-12-27T00:00:20Z"},
        {"ja_JP", "2026\xE5\xB9\xB4" "12\xE6\x9C\x88" "26\xE6\x97\xA5", "10:00:00", "2026-12-26T10:00:00+09:00"},
    };
    for (const auto& row : cases) {
        for (const bool resultFilesFirst : {true, false}) {
            SCOPED_TRACE(std::string(row.locale) + (resultFilesFirst ? ", result files first" : ", JSON first"));
            // Each pass starts without a database; otherwise the runs of the pass before could be
            // found and the counts would be wrong.
            fs::remove(folder / "db.sqlite");
            // The order 2, 0, 1 differs from the JSON file's 0, 1, 2, so the match must not depend
            // on the order of the lines.
            const std::vector<fs::path> resultFiles = ResultFiles(row.date, row.time, {2, 0, 1});
            const fs::path json = JsonFile(row.json);
            std::size_t stored = 0;
            std::size_t alreadyStored = 0;
            for (const fs::path& file : resultFilesFirst ? std::vector<fs::path>{resultFiles[0], resultFiles[1], json}
                                                         : std::vector<fs::path>{json, resultFiles[0], resultFiles[1]}) {
                const results::ImportCounts counts = Import(file);
                stored += counts.stored;
                alreadyStored += counts.alreadyStored;
            }
            // The three files hold four runs, one in each result file and two in the JSON file.
            // Whichever form comes first is stored, and the other is found twice.
            EXPECT_EQ(stored, 2u);
            EXPECT_EQ(alreadyStored, 2u);
            EXPECT_EQ(Count("lines"), 6);
            // With the JSON file first, this also shows that a result file, which names no
            // compiler, does not empty the one already stored.
            EXPECT_EQ(Compilers(), (std::vector<std::string>{machine.compiler, machine.compiler}))
                << "the compiler only the JSON file names";
        }
    }
    // A result file too large to be kept from its checking read is stored line by line, and found the same way.
    fs::remove(folder / "db.sqlite");
    Import(JsonFile("2026-12-26T10:00:01+01:00"));
    const std::unique_ptr<results::Database> database = results::OpenForWriting(folder / "db.sqlite");
    for (const fs::path& file : ResultFiles("26.12.2026", "10:00:00", {1, 2, 0}))
        EXPECT_EQ(results::ImportFile(*database, file, "", platform::SystemFileCalls(), 0).alreadyStored, 1u);
}

TEST_F(OneRunInBothForms, RunsThatDifferInAFigureOrInTheirMomentAreBothStored)
{
    // These rows bound the match from the other side. A changed figure separates only the
    // benchmark runs, so the validation run is still found and one is stored. Three minutes are
    // too far apart, while 70 seconds in the test above are not. The last row needs the AM to be
    // read: 10:00 in the morning against 22:00, which would agree if the marker were taken for PM.
    const struct {
        const char* what;
        const char* date;
        const char* time;
        const char* json;
        std::int32_t change;
        std::size_t stored; // of the JSON file's two runs
    } cases[] = {
        {"one figure: the benchmark run only", "26.12.2026", "10:00:00", "2026-12-26T10:00:01+01:00", 1, 1},
        {"three minutes apart", "26.12.2026", "10:00:00", "2026-12-26T10:03:00+01:00", 0, 2},
        {"another day", "26.12.2026", "10:00:00", "2026-12-27T10:00:00+01:00", 0, 2},
        {"twelve hours apart", "12/26/2026", "10:00:00 AM", "2026-12-26T22:00:00+01:00", 0, 2},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        fs::remove(folder / "db.sqlite");
        for (const fs::path& file : ResultFiles(row.date, row.time))
            Import(file);
        const results::ImportCounts counts = Import(JsonFile(row.json, row.change));
        EXPECT_EQ(counts.stored, row.stored);
        // The two result files always store a run each, and the JSON file adds those it could not
        // match.
        EXPECT_EQ(Count("runs"), static_cast<std::int64_t>(2 + row.stored));
    }
    // Two result files of one moment whose lines differ in order are two runs, as they say.
    fs::remove(folder / "db.sqlite");
    // The same header and the same lines, reversed the second time, and all four files are stored.
    // Order is ignored between a result file and a JSON file, but between two result files it
    // tells runs apart.
    for (const std::vector<std::size_t>& order : {std::vector<std::size_t>{0, 1, 2}, {2, 1, 0}})
        for (const fs::path& file : ResultFiles("26.12.2026", "10:00:00", order))
            EXPECT_EQ(Import(file).stored, 1u);
}

TEST_F(OneRunInBothForms, ADatabaseOfTheEarlierSchemaIsBroughtUpToDateAndFindsTheOtherForm)
{
    for (const fs::path& file : ResultFiles("26.12.2026", "10:00:00"))
        Import(file);
    // This turns the database back into schema 3. The index goes first, because SQLite refuses to
    // drop a column that an index still uses.
    results::OpenForWriting(folder / "db.sqlite")
        ->Execute("DROP INDEX runs_by_match; ALTER TABLE runs DROP COLUMN match_hash; PRAGMA user_version = 3");
    // Read as it is, the earlier schema still ranks.
    EXPECT_EQ(results::ReadTagRuns(*results::OpenForReading(folder / "db.sqlite")).size(), 1u);
    // Import opens the database for writing. The stored runs have lost their match_hash, yet they
    // must be found by a JSON file dated four seconds later, so the upgrade has to cover the rows
    // already there and not just the table's layout.
    const results::ImportCounts counts = Import(JsonFile("2026-12-26T10:00:04+01:00"));
    EXPECT_EQ(counts.stored, 0u);
    EXPECT_EQ(counts.alreadyStored, 2u);
    EXPECT_EQ(Compilers(), (std::vector<std::string>{machine.compiler, machine.compiler}));
}

TEST_F(ImportTest, AGuestIsStoredAsOneAndRankedOnItsOwn)
{
    // StrIComp_RTL_b stands for a guest of an earlier version, when such names were still taken.
    Import(Write(kBenchmarkName, RunBlock("benchmark", {"StrIComp_RTL\t4\t30\t30\t40\t100",
                                                        "StrIComp_MEZ_IA32_2_a\t8\t10\t20\t20\t50",
                                                        "StrIComp_MEZ_IA32_2_b\tC\t20\t20\t20\t60",
                                                        "StrIComp_X\t0\t10\t10\t20\t40",
                                                        "StrIComp_RTL_b\t0\t10\t10\t10\t30"}) +
                                     RunBlock("validation", {"StrIComp_RTL\t4\tPassed", "StrIComp_X\t0\tPassed"},
                                              "10:05:00")));
    const std::unique_ptr<results::Database> database = results::OpenForReading(folder / "db.sqlite");
    // StrIComp_X appears twice in the expected list, once from the benchmark run and once from the
    // validation run, as the mark is kept for each line.
    results::Statement lines = database->Prepare("SELECT entry, guest FROM lines ORDER BY run_id, position");
    std::vector<std::string> guests;
    while (lines.Step())
        if (lines.Integer(1) != 0)
            guests.emplace_back(lines.Text(0));
    EXPECT_EQ(guests, (std::vector<std::string>{"StrIComp_X", "StrIComp_RTL_b", "StrIComp_X"}));

    // The reference's total is 100, so the ratios are easy to follow: 0.3 for StrIComp_RTL_b, 0.4
    // for StrIComp_X, 0.5 and 0.6 for the two copies of StrIComp_MEZ_IA32_2, and 1 for the
    // reference.
    const results::Rankings rankings = results::ComputeRankings(results::ReadTagRuns(*database));
    ASSERT_EQ(rankings.tags.size(), 1u);
    std::vector<std::string> order;
    for (const results::AlgorithmRank& rank : rankings.tags[0].algorithms) {
        order.push_back(rank.algorithm + " " + rank.fastestCopy);
        if (rank.algorithm == "StrIComp_RTL") {
            // Counted as a copy of StrIComp_RTL, the guest's total of 30 would have made the
            // reference look faster than itself, at 0.3.
            EXPECT_DOUBLE_EQ(rank.medianRatio, 1.0) << "a guest is no copy of the reference";
        }
    }
    // Fastest first. The copies _a and _b share one place under their common name, with the faster
    // one named beside it, while a guest keeps its full name even when it ends in _b.
    EXPECT_EQ(order, (std::vector<std::string>{"StrIComp_RTL_b StrIComp_RTL_b", "StrIComp_X StrIComp_X",
                                               "StrIComp_MEZ_IA32_2 StrIComp_MEZ_IA32_2_a",
                                               "StrIComp_RTL StrIComp_RTL"}));
    ASSERT_TRUE(rankings.tags[0].winner);
    // StrIComp_RTL_b is faster but has no verdict in the validation run, so the win goes to the
    // next one, which has passed.
    EXPECT_EQ(rankings.tags[0].winner->displayName, "StrIComp_X") << "the fastest that passed";
}

TEST_F(ImportTest, ADatabaseOfAnEarlierSchemaStillRanksWithoutGuestMarks)
{
    Import(Write(kBenchmarkName, RunBlock("benchmark", kBenchmarkLines)));
    // Without the guest column and with the number set back to 2, the file looks like one of that
    // schema. The reading below has to do without the column, since opening for reading leaves the
    // file as it is.
    results::OpenForWriting(folder / "db.sqlite")
        ->Execute("ALTER TABLE lines DROP COLUMN guest; PRAGMA user_version = 2");
    const std::vector<results::TagRuns> tags = results::ReadTagRuns(*results::OpenForReading(folder / "db.sqlite"));
    ASSERT_EQ(tags.size(), 1u);
    ASSERT_EQ(tags[0].benchmarkRuns.size(), 1u);
    // Two of the three lines, because the failed one gives no figures.
    EXPECT_EQ(tags[0].benchmarkRuns[0].size(), 2u);
    // With no column to read the mark from, an entry counts as no guest.
    EXPECT_FALSE(tags[0].benchmarkRuns[0][1].guest);
}

TEST_F(ImportTest, AJsonFileMayStartWithAByteOrderMark)
{
    // Validations alone are enough for a JSON file to be taken; it needs no benchmarks list.
    EXPECT_EQ(Import(Write("run.json", "\xEF\xBB\xBF" R"({"context": {"machine_tag": "T"}, "validations": [{"entry": "X", "digit": "0", "passed": true}]})"))
                  .stored,
              1u);
}

TEST_F(ImportTest, BadJsonIsRefused)
{
    const struct {
        const char* what;
        std::string content;
        const char* reason;
    } cases[] = {
        {"not JSON", "[26.12.2026] no", "not a JSON file"},
        {"no context", R"({"benchmarks": []})", "it has no context block"},
        {"no tag", R"({"context": {}, "validations": [{"entry": "X", "digit": "0", "passed": true}]})",
         "names no machine tag"},
        {"no runs", R"({"context": {"machine_tag": "T"}, "benchmarks": []})", "holds no runs"},
        {"a figure that is not a number",
         R"({"context": {"machine_tag": "T"}, "benchmarks": [{"run_name": "X/mixed", "run": 0, "weighted_mixed": "1", "weighted_prefix": 1, "weighted_names": 1, "total": 3}]})",
         "\"weighted_mixed\" is not a whole number"},
        {"a row without a run number", R"({"context": {"machine_tag": "T"}, "benchmarks": [{"run_name": "X/mixed"}]})",
         "carries no run number"},
        {"benchmarks that are no list", R"({"context": {"machine_tag": "T"}, "benchmarks": 3})", "is not an array"},
        {"a binary file", std::string("{\"context\": {\0}}", 16), "a binary file"},
        {"a figure beyond a double", R"({"context": {"machine_tag": "T"}, "benchmarks": [{"run_name": "X/mixed", "run": 0, "weighted_mixed": 1e400, "weighted_prefix": 1, "weighted_names": 1, "total": 3}]})",
         "the number 1e400 is beyond the range of a double"},
        {"a field nobody reads beyond a double", R"({"context": {"machine_tag": "T", "mhz_per_cpu": -1e999}, "validations": [{"entry": "X", "digit": "0", "passed": true}]})",
         "the number -1e999 is beyond the range of a double"},
        {"a NUL written as an escape", R"({"context": {"machine_tag": "T", "processor": "P\u0000x"}, "validations": [{"entry": "X", "digit": "0", "passed": true}]})",
         "a string holds the character U+0000"},
        {"a NUL escape in a key", R"({"context": {"machine_tag": "T"}, "validations": [{"entry\u0000": "X", "digit": "0", "passed": true}]})",
         "a string holds the character U+0000"},
        {"a context that is no object", R"({"context": [], "validations": [{"entry": "X", "digit": "0", "passed": true}]})",
         "it has no context block"},
        {"a top that is no object", R"([{"context": {"machine_tag": "T"}}])", "it has no context block"},
        {"a validation that is no object", R"({"context": {"machine_tag": "T"}, "validations": [3]})",
         "a validation carries no \"passed\""},
        {"a JSON total that is no sum", R"({"context": {"machine_tag": "T"}, "benchmarks": [{"run_name": "X/mixed", "run": 4, "weighted_mixed": 1, "weighted_prefix": 1, "weighted_names": 1, "total": 2}]})",
         "run 4: a result line whose total is not the sum of its three figures"},
        {"a document cut off", R"({"context": {"machine_tag": "T"}, "validations": [{"entry": "X", "digit": "0", "passed": true})",
         "not a JSON file"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // No tag is passed, so one can come only from the context block. The case with an empty
        // context is refused for lacking it.
        const std::string reason = Refusal(Write("run.json", row.content));
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
    }
}

} // namespace
} // namespace results_test
