/*
 * Runs the program with real command lines and checks what a user would find afterwards: the exit
 * status, the text on both output streams and the files left in the folder. A tests' run starts by
 * composing the expected result file names once, from the program's version and this machine's
 * tag, and the tests then look for files under those names. Each test works in a temporary folder
 * of its own, which it fills with old files where it matters whether a run deletes, replaces or
 * leaves them.
 */
#include "platform/FileReader.h"
#include "report/ResultFileNames.h"
#include "sysinfo/MachineTag.h"
#include "sysinfo/TamborelCPUID.h"
#include "sysinfo/VersionInfo.h"
#include "tests/e2e/ProgramProcess.h"
#include "tests/support/ExpectedField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace e2e_test {
namespace {

namespace fs = std::filesystem;

// Splits at CR LF pairs only, so a bare LF stays inside its line. A final pair ends the last line
// without opening another: "a\r\nb\r\n" gives two lines, while "a\r\n\r\n" gives "a" and an empty
// one. Empty content gives no lines.
std::vector<std::string> SplitCrLfLines(const std::string& content)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find("\r\n", start);
        if (end == std::string::npos) {
            // Text after the last pair still counts as a line, so an unterminated ending is not
            // lost.
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class BatchModeTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the names are ready for every test body.
    static void SetUpTestSuite()
    {
        sysinfo::InitializeTamborelCPUID();
        names = report::ComposeResultFileNames(sysinfo::ProgramVersionText(DOVI_PROGRAM_FILE), sysinfo::MachineTag());
    }

    BatchModeTest()
    {
        // The process id keeps test processes running at the same time apart, and the test's name
        // keeps tests within one process apart, as in
        // "dovi-e2e-4321-VersionPrintsTheProgramsVersion".
        folder = fs::temp_directory_path() /
                 ("dovi-e2e-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    // A failed ASSERT only returns from the test body, so the folder is removed after a failing
    // test too.
    ~BatchModeTest() override { fs::remove_all(folder); }

    // Known content in all three files lets a test tell an untouched file from a rewritten one.
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the program starts.
    void PlaceOldResultFiles()
    {
        for (const std::string& name : {names.validation, names.benchmark, names.results})
            std::ofstream(folder / name, std::ios::binary) << "old run\r\n";
    }

    inline static report::ResultFileNames names;
    fs::path folder;
};

TEST_F(BatchModeTest, ResultFileNamesCarryTheProgramVersion)
{
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the name depends on the machine.
    EXPECT_EQ(names.validation.rfind("StrIComp_1.3.1_Validation_", 0), 0u) << names.validation;
}

TEST_F(BatchModeTest, VersionPrintsTheProgramsVersion)
{
    const ProgramRun run = RunProgram(folder, {"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "DovIZuraVU 1.3.1\n");
    EXPECT_EQ(run.err, "");
}

// Verdicts are lines of the report like any: Benchmark after Validate sorts
// the result lines among their own places and goes on to the save.
TEST_F(BatchModeTest, BenchmarkAfterValidateSortsTheResultsAroundTheVerdicts)
{
    const ProgramRun run = RunProgram(folder, {"--select=17", "--validate", "--benchmark", "--select=0", "--validate",
                                               "--benchmark", "--save=report.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Error"), std::string::npos) << run.err;
    const std::vector<std::string> lines = SplitCrLfLines(platform::ReadWholeFile(folder / "report.txt"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "StrIComp_MEZ_IA32_1_a\t8\tPassed");
    EXPECT_EQ(lines[2].rfind("StrIComp_RTL\t", 0), 0u) << lines[2];
    EXPECT_TRUE(lines[2].ends_with("\tPassed")) << lines[2];
    for (const std::size_t result : {1u, 3u})
        EXPECT_EQ(std::count(lines[result].begin(), lines[result].end(), '\t'), 5) << lines[result];
    // Takes the number after the last tab, the total by which the results are sorted. Equal totals
    // pass.
    const auto total = [](const std::string& line) { return std::stoi(line.substr(line.rfind('\t') + 1)); };
    EXPECT_LE(total(lines[1]), total(lines[3]));
}

TEST_F(BatchModeTest, ArgumentsThatMatchNoSwitchRunNothing)
{
    // With old files in place, a refused argument that still cleaned or wrote something would
    // show.
    PlaceOldResultFiles();
    // The console refuses them, as a bad command line.
    for (const char* argument : {"/bench", "b"}) {
        const ProgramRun run = RunProgram(folder, {argument});
        // Status 2 marks a bad command line; a run that fails while working ends with 1, as the
        // output test below expects.
        EXPECT_EQ(run.status, 2) << argument;
        EXPECT_NE(run.err.find("Unknown argument '" + std::string(argument) + "'"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << argument;
        EXPECT_EQ(platform::ReadWholeFile(folder / names.validation), "old run\r\n") << argument;
        EXPECT_EQ(platform::ReadWholeFile(folder / names.benchmark), "old run\r\n") << argument;
    }
}

TEST_F(BatchModeTest, ReportLinesThatCannotBeWrittenEndWithAnError)
{
    // The reasons are the system's own texts for a full device and for a bad file descriptor.
    const struct {
        Output output;
        const char* reason;
    } cases[] = {{Output::FullDevice, "No space left on device"}, {Output::Closed, "Bad file descriptor"}};
    for (const auto& row : cases) {
        // The check that prints comes before the save, so the output fails while the file does not
        // exist yet.
        const ProgramRun run = RunProgram(folder, {"--align-check", "--save=report.txt"}, row.output);
        EXPECT_EQ(run.status, 1) << row.reason;
        EXPECT_EQ(run.err, std::string("Error: Cannot write to standard output: ") + row.reason + "\n");
        // The run stops at the failed output: nothing is saved.
        EXPECT_FALSE(fs::exists(folder / "report.txt")) << row.reason;
    }
}

TEST_F(BatchModeTest, CleanDeletesBothResultFilesButNotTheResultsFile)
{
    PlaceOldResultFiles();
    // The capital letter is deliberate cover: the next test passes the same switch as "/c".
    const ProgramRun run = RunProgram(folder, {"/C"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(folder / names.validation));
    EXPECT_FALSE(fs::exists(folder / names.benchmark));
    EXPECT_EQ(platform::ReadWholeFile(folder / names.results), "old run\r\n");
}

// Validate All runs on every processor the test may use (the program's
// default), and still shows and writes the field in registry order.
TEST_F(BatchModeTest, CleanThenValidateAllWritesOneFreshBlockOfPassedLines)
{
    PlaceOldResultFiles();
    const ProgramRun run = RunProgram(folder, {"/c", "/v"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(folder / names.benchmark));
    const std::string content = platform::ReadWholeFile(folder / names.validation);
    const std::vector<std::string> lines = SplitCrLfLines(content);
    const std::size_t field = support_test::kExpectedDisplayNames.size();
    // The block is a heading, an OS line, one verdict per entry and an empty line: 56 + 3 = 59
    // lines. An "old run" line left in the file would make it 60.
    ASSERT_EQ(lines.size(), field + 3) << content;
    EXPECT_NE(lines[0].find("validation version 1.3.1 with compiler settings: \"R- Q- O+\"."), std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("OS: \"", 0), 0u) << lines[1];
    for (std::size_t i = 2; i < field + 2; ++i)
        EXPECT_TRUE(lines[i].ends_with("\tPassed")) << lines[i];
    EXPECT_EQ(lines[2].rfind("StrIComp_RTL\t", 0), 0u);
    EXPECT_EQ(lines[field + 1].rfind("StrIComp_QVR_IA32_18_d\t", 0), 0u);
    EXPECT_EQ(lines[field + 2], "");
    EXPECT_TRUE(content.ends_with("\r\n"));
    // A line ending in a bare LF would make the two counts differ.
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), std::count(content.begin(), content.end(), '\r'));
    // The console printed the same lines, one per entry, as they were added.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), static_cast<std::ptrdiff_t>(field));
    // The console gets the verdicts alone, ending in LF where the file has CR LF, so the expected
    // text is rebuilt from the file's lines.
    std::string printed;
    for (std::size_t i = 2; i < field + 2; ++i)
        printed += lines[i] + '\n';
    EXPECT_EQ(run.out, printed);
    // Progress for every entry, where the file went, and the outcome.
    EXPECT_EQ(run.err.rfind("Running Validate All: entry 1/56 StrIComp_RTL\n", 0), 0u) << run.err;
    // The time left varies from run to run, so the match stops at "about". The counts of 56 here
    // and below are literals and must change with the registry, unlike those taken from the
    // expected names.
    EXPECT_NE(run.err.find("\nRunning Validate All: entry 56/56 StrIComp_QVR_IA32_18_d, about "), std::string::npos);
    EXPECT_NE(run.err.find("/" + names.validation + " (" + std::to_string(field + 3) + " lines)\n"), std::string::npos)
        << run.err;
    // The program prints the resolved path, which differs from the folder's when the temporary
    // directory is reached through a symbolic link.
    EXPECT_TRUE(run.err.ends_with("Validation: Passed (green)\nValidate All: 0 of 56 lines Failed\n"
                                  "Validate All: 56 of 56 entries passed, 0 failed.\nResult file: " +
                                  fs::canonical(folder / names.validation).string() + "\n"))
        << run.err;
}

// The run is also stored in the results database --db names, as importing
// its result file or its JSON file afterwards would store it.
TEST_F(BatchModeTest, BenchmarkWinsOverValidateAndWritesOneBlock)
{
    const ProgramRun run = RunProgram(folder, {"-b", "-v", "--db=results.sqlite", "--json=run.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("/results.sqlite (1 run)\n"), std::string::npos) << run.err;
    // The database already holds the run from --db above, so both files must be recognised as that
    // same run and add nothing.
    const ProgramRun import = RunProgram(
        folder, {"--db=results.sqlite", "--import=" + names.benchmark, "--import=run.json", "--ranking=csv"});
    ASSERT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(import.err, "Imported 0 runs from " + names.benchmark + " (1 already stored)\n"
                          "Imported 0 runs from run.json (1 already stored)\n");
    // A fresh database takes the files in the other order: the JSON file stores the run, and the
    // result file must then match it.
    const ProgramRun jsonFirst =
        RunProgram(folder, {"--db=json-first.sqlite", "--import=run.json", "--import=" + names.benchmark});
    EXPECT_EQ(jsonFirst.err, "Imported 1 run from run.json (0 already stored)\n"
                             "Imported 0 runs from " + names.benchmark + " (1 already stored)\n");
    EXPECT_NE(import.out.find("\ntag," + report::ReadResultFileName(names.benchmark)->machineTag + ","),
              std::string::npos)
        << import.out;
    // "not validated" agrees with the missing validation file below: -v had no effect beside -b.
    EXPECT_NE(import.out.find(",StrIComp_RTL,StrIComp_RTL,1.0000,1,not validated,,"), std::string::npos) << import.out;
    EXPECT_NE(import.out.find("\noverall,,1,"), std::string::npos) << import.out;
    EXPECT_FALSE(fs::exists(folder / names.validation));
    const std::vector<std::string> lines = SplitCrLfLines(platform::ReadWholeFile(folder / names.benchmark));
    const std::size_t field = support_test::kExpectedDisplayNames.size();
    ASSERT_EQ(lines.size(), field + 3);
    EXPECT_NE(run.err.find("/" + names.benchmark + " (" + std::to_string(field + 3) + " lines)\n"), std::string::npos)
        << run.err;
    EXPECT_NE(lines[0].find("benchmark version 1.3.1"), std::string::npos) << lines[0];
    // Five tabs make six columns, the form of a benchmark result; a verdict line has only two
    // tabs.
    for (std::size_t i = 2; i < field + 2; ++i)
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 5) << lines[i];
    EXPECT_EQ(lines[field + 2], "");
}

} // namespace
} // namespace e2e_test
