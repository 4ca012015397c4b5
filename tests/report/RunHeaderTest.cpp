/*
 * Both directions of the two-line run header are tested here: lines composed from a source of
 * clock and machine facts, and lines read back into their single texts. A fake source with fixed
 * values lets composed lines be compared character by character, while handwritten lines cover
 * quotes in odd places and text that must not pass for a header. The last two tests use the
 * system's own source, first in this process and then in a copied program that runs as a child and
 * reports back through a text file.
 */
#include "report/RunHeader.h"

#include "platform/ExecutablePath.h"
#include "sysinfo/CompilerTexts.h"
#include "sysinfo/MachineTag.h"
#include "tests/report/FakeRunHeaderSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace report_test {
namespace {

using namespace report;

TEST(RunHeaderTest, LinesFollowTheirFormatsForEachRunKind)
{
    FakeRunHeaderSource source;
    const auto validation = ComposeRunHeader(RunKind::Validation, source);
    EXPECT_EQ(validation[0], "[22.12.2026 03:09:41] Running \"DovIZuraVU\" validation version 1.3.1 with compiler "
                             "settings: \"R- Q- O+\".");
    EXPECT_EQ(validation[1], "OS: \"Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP\". CPU :\"Intel(R) "
                             "Pentium(R) M processor 1.60GHz (GenuineIntel, type 0, family 6, model D, stepping 6), "
                             "1600.0 MHz / Intel MMX SSE SSE2\".");
    const auto benchmark = ComposeRunHeader(RunKind::Benchmark, source);
    EXPECT_EQ(benchmark[0], "[22.12.2026 03:09:41] Running \"DovIZuraVU\" benchmark version 1.3.1 with compiler "
                            "settings: \"R- Q- O+\".");
    EXPECT_EQ(benchmark[1], validation[1]);
    // Two headers were composed from this source, so 2 means one reading for each. With separate
    // readings, a header made at midnight could pair the old date with the new day's time.
    EXPECT_EQ(source.clockReadings, 2) << "date and time come from one reading";
}

TEST(RunHeaderTest, ReadingGivesBackWhatWasComposed)
{
    FakeRunHeaderSource source;
    for (const RunKind kind : {RunKind::Validation, RunKind::Benchmark}) {
        const auto lines = ComposeRunHeader(kind, source);
        EXPECT_TRUE(IsRunHeaderFirstLine(lines[0]));
        const std::optional<RunHeaderTexts> texts = ReadRunHeader(lines[0], lines[1]);
        ASSERT_TRUE(texts);
        report::MachineDescription stated = source.Machine();
        // The two lines state neither the machine tag nor the compiler, so reading leaves both
        // empty. Emptying them here lets the whole description be compared at once.
        stated.machineTag.clear();
        stated.compiler.clear();
        EXPECT_EQ(*texts, (RunHeaderTexts{"22.12.2026", "03:09:41", "DovIZuraVU", kind, stated}));
    }
}

TEST(RunHeaderTest, ReadingTakesTheUsersTextsAsTheyStand)
{
    // A 12-hour clock's marker stays with the time; quotes and the kind's words
    // inside the program's name stay with the name.
    const std::optional<RunHeaderTexts> texts = ReadRunHeader(
        "[12/22/2026 3:09:41 PM] Running \"my \" benchmark version x\" validation version 1.3.1 with compiler "
        "settings: \"\".",
        "OS: \"Linux \"6\"\". CPU :\"A / B (x) / MMX\".");
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->date, "12/22/2026");
    EXPECT_EQ(texts->time, "3:09:41 PM");
    EXPECT_EQ(texts->executableFileName, "my \" benchmark version x");
    // The name itself holds the words for a benchmark, so the kind has to come from the later
    // match, after the name's real closing quote.
    EXPECT_EQ(texts->kind, RunKind::Validation);
    EXPECT_EQ(texts->machine.compilerSettings, "");
    EXPECT_EQ(texts->machine.operatingSystem, "Linux \"6\"");
    // The separator " / " occurs twice and the split falls at the second, so a processor's name
    // may hold it too.
    EXPECT_EQ(texts->machine.processor, "A / B (x)");
    EXPECT_EQ(texts->machine.instructionSet, "MMX");
}

TEST(RunHeaderTest, OtherLinesAreNoHeader)
{
    // This pair is readable as it stands, which the last check of the test confirms. The rows
    // below therefore fail for their one change; cutting two characters, for example, takes off
    // the closing quote and the point.
    const std::string first = "[22.12.2026 03:09:41] Running \"D\" benchmark version 1 with compiler settings: \"S\".";
    const std::string second = "OS: \"o\". CPU :\"p / i\".";
    const struct {
        const char* what;
        std::string first;
        std::string second;
    } cases[] = {
        {"a report line", "StrIComp_RTL\t4\tPassed", second},
        {"no time after the date", "[22.12.2026] Running \"D\" benchmark version 1 with compiler settings: \"S\".",
         second},
        {"another kind", "[22.12.2026 03:09:41] Running \"D\" spread version 1 with compiler settings: \"S\".", second},
        {"no settings", "[22.12.2026 03:09:41] Running \"D\" benchmark version 1.", second},
        {"no closing quote and point", first.substr(0, first.size() - 2), second},
        {"a second line without OS", first, "CPU :\"p / i\"."},
        {"a second line without the instruction set", first, "OS: \"o\". CPU :\"p\"."},
        {"an empty second line", first, ""},
    };
    for (const auto& row : cases)
        EXPECT_FALSE(ReadRunHeader(row.first, row.second)) << row.what;
    EXPECT_TRUE(ReadRunHeader(first, second));
}

TEST(RunHeaderTest, SystemSourceNamesThisProgram)
{
    SystemRunHeaderSource source;
    EXPECT_EQ(source.ExecutableFileName(), platform::ExecutablePath().filename().string());
    EXPECT_EQ(source.ExecutableFileName().find('/'), std::string::npos);
    const MachineDescription machine = source.Machine();
    EXPECT_EQ(machine.programVersion, "1.3.1");
    EXPECT_EQ(machine.compilerSettings, sysinfo::CompilerSettingsText());
    EXPECT_EQ(machine.compiler, sysinfo::CompilerIdentifier());
    EXPECT_NE(machine.operatingSystem.find(" (Linux."), std::string::npos);
    EXPECT_EQ(machine.machineTag, sysinfo::MachineTag());
}

// Set in the copy of this test program that replaces its own file.
constexpr const char* kReportTo = "DOVI_RUN_HEADER_REPORT";

// Rebuilding the program while it runs replaces its file; the system then
// names the running image "<name> (deleted)" and its version note is gone
// from that path. Name and version captured at start-up stay as they were.
TEST(RunHeaderTest, NameAndVersionCapturedAtStartUpSurviveReplacingTheProgramFile)
{
    namespace fs = std::filesystem;
    // This body runs in two processes. The child finds the variable set, does its part and returns
    // early; without that return it would copy and fork again.
    if (const char* reportFile = std::getenv(kReportTo)) {
        // The source has to exist before the file is removed, because the test is about what was
        // captured by then.
        SystemRunHeaderSource source; // as start-up makes it
        const fs::path self = fs::read_symlink("/proc/self/exe");
        // Removing comes first: Linux refuses to write into a program file that is running. The
        // stream then makes a new file at the same path, while the process keeps the unlinked one.
        fs::remove(self);
        std::ofstream(self) << "rebuilt";
        std::ofstream(reportFile) << source.ExecutableFileName() << "\n"
                                  << source.Machine().programVersion << "\n"
                                  << fs::read_symlink("/proc/self/exe").filename().string() << "\n";
        return;
    }
    // The process number keeps test programs running side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("run-header-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path copy = folder / "header-probe";
    const fs::path report = folder / "report.txt";
    fs::copy_file("/proc/self/exe", copy);
    fs::permissions(copy, fs::perms::owner_all);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv(kReportTo, report.c_str(), 1);
        // The copy holds all the tests of this program, so the filter limits the child to this
        // one.
        const std::string filter =
            "--gtest_filter=RunHeaderTest.NameAndVersionCapturedAtStartUpSurviveReplacingTheProgramFile";
        ::execl(copy.c_str(), copy.c_str(), filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The child's exit status is the first sign of trouble: 127 means the copy could not be
    // started, and another value other than 0 that its test run failed. The report's three lines
    // are then read in the order the child wrote them.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream lines(report);
    std::string name, version, systemName;
    std::getline(lines, name);
    std::getline(lines, version);
    std::getline(lines, systemName);
    EXPECT_EQ(name, "header-probe");
    EXPECT_EQ(version, "1.3.1");
    EXPECT_EQ(systemName, "header-probe (deleted)") << "the program file was replaced";
    fs::remove_all(folder);
}

} // namespace
} // namespace report_test
