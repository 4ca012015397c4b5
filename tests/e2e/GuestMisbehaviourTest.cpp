// Guests that break the contract in every way such code can: what the user
// sees of each, and that the tool is neither fooled nor broken by it.

#include "platform/FileReader.h"
#include "tests/e2e/ProgramProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace e2e_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Each misbehaving guest is a library of its own in this folder. The faulty library is given
// separately, by its full path.
const std::string kFolder = DOVI_MISBEHAVING_GUESTS;
const std::string kFaulty = DOVI_FAULTY_LIBRARY;

// Gives the whole switch without a symbol, so a caller can append one: Guest("ends") + ":Execs"
// yields --candidate=<folder>/ends.so:Execs, which the program reports as StrIComp_ends_Execs.
std::string Guest(const std::string& name)
{
    return "--candidate=" + kFolder + "/" + name + ".so";
}

// One command line and what the user sees of it. An empty pattern for standard output means that
// nothing may be printed there, since the pattern has to match the whole text. An empty list of
// error lines leaves standard error unchecked.
struct Case {
    const char* what;
    std::vector<std::string> arguments;
    // In the table 0 is a run without a failure, 2 a guest refused while loading, 3 a run that
    // recorded a failure and 4 a guest that ended the program. A guest that calls abort() or is
    // killed by a signal counts as a failure (3), not as an ended program (4).
    int status;
    // The whole standard output, as a regular expression.
    std::string out;
    // Lines standard error holds, each whole, as regular expressions.
    std::vector<std::string> errLines;
};

// True once every process the program left behind has ended: orphans come
// to this process, their subreaper, which takes their ends.
bool NoProcessLeft()
{
    // A killed process may need a moment to disappear, so survivors get two seconds. The steady
    // clock keeps a change of the system time from shortening or stretching that.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        // With -1 this takes the end of any child of the test process, so it may only run once
        // RunProgram has returned and nobody else waits for a child. The result is a process id
        // when one was taken, 0 while children are still running, and -1 with ECHILD when there
        // are none.
        const pid_t ended = ::waitpid(-1, nullptr, WNOHANG);
        if (ended < 0 && errno == ECHILD)
            return true;
        // One end was taken and more may be waiting, so it asks again at once, without a pause.
        // Three ended orphans are cleared in three quick rounds and the fourth meets ECHILD.
        if (ended > 0)
            continue;
        // Reached only while some child is still running, or after an error other than ECHILD. The
        // deadline is tested after the call, so there is at least one attempt however slow the
        // machine is.
        if (std::chrono::steady_clock::now() > until)
            return false;
        // Keeps the wait from using up a processor, at the price of noticing an end up to about 10
        // ms late.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The constructor makes the test process a subreaper, which NoProcessLeft relies on: orphans of
// the program are handed to this process instead of to init. Without that, waitpid would report
// ECHILD at once and a process left running would go unnoticed. Moving to another session or
// process group does not change who inherits an orphan, so guests that leave their group are
// caught too. The setting belongs to the process and stays on after the test.
class GuestMisbehaviourTest : public ::testing::Test {
protected:
    GuestMisbehaviourTest()
        : folder(fs::temp_directory_path() /
                 ("dovi-misbehaving-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::create_directories(folder);
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    ~GuestMisbehaviourTest() override { fs::remove_all(folder); }

    fs::path folder;
};

// Every row goes through the same steps, and a row may hold several guests or several actions. The
// checks are EXPECTs, so one failing row doesn't hide the rows after it.
TEST_F(GuestMisbehaviourTest, EachMisdeedIsToldAndTheReportStaysClean)
{
    // The guest under test is index 56, the first after the field. Rows that go on with
    // --select=17 run a field entry after the misdeed, and its line shows that the program
    // survived. A guest's alignment digit is matched loosely, but entry 17 must show 8. A timed
    // line ends in four numbers, a failed one in three times 9999, so the cheating guest has one
    // Passed line from Validate and one Failed line from Benchmark. In the real-data row ".*" has
    // to span many lines, and a guest that failed shows seven dashes, one for each workload.
    const Case cases[] = {
        {"exit() on the 1000th call",
         {Guest("exits"), "--json=runs.json", "--select=56", "--validate"},
         4,
         "",
         {"Error: StrIComp_exits ended the program \\(exit status 0\\) during Validate"}},
        {"exit(7) while timed",
         {Guest("exits") + ":ExitsWithSeven", "--select=56", "--benchmark"},
         4,
         "",
         {"Error: StrIComp_exits_ExitsWithSeven ended the program \\(exit status 7\\) during Benchmark"}},
        {"abort() fails the entry and the run goes on",
         {Guest("aborts"), "--select=56", "--validate", "--select=17", "--validate"},
         3,
         "StrIComp_aborts\t[0-9A-F]\tFailed\nStrIComp_MEZ_IA32_1_a\t8\tPassed\n",
         // Test 1 reports the pair in use, but the repeated call aborts too: no box.
         {"StrIComp_aborts: Aborted \\(the routine called abort\\) in test 1"}},
        {"writes on standard output",
         {Guest("noisy"), "--select=56", "--validate"},
         0,
         "StrIComp_noisy\t[0-9A-F]\tPassed\n",
         // Its initialiser runs in each of its processes: the one that loads it at start and Validate's,
         // whose words may come before or after a line of progress.
         {"guest-noise Running Validate: StrIComp_noisy", "(guest-noise )?noise1 .*"}},
        {"reads past a terminator",
         {Guest("overreads"), "--select=56", "--validate"},
         3,
         "StrIComp_overreads\t[0-9A-F]\tFailed\n",
         {"Error: Function reads past the end of a string in Validate String1:  String2: ",
          "StrIComp_overreads: Access violation reading 0x[0-9a-f]+ in the contract check"}},
        {"writes into its arguments",
         {Guest("writes"), "--select=56", "--validate"},
         3,
         "StrIComp_writes\t[0-9A-F]\tFailed\n",
         {"Error: Function changes its arguments in Validate String1: a String2: ",
          "StrIComp_writes: String1 changed at offset 0: \\\\x61 became \\\\x41"}},
        {"right while validated, every pair equal once timed long enough",
         {Guest("cheats"), "--select=56", "--validate", "--benchmark"},
         3,
         "StrIComp_cheats\t[0-9A-F]\tPassed\nStrIComp_cheats\t[0-9A-F]\tFailed\t9999\t9999\t9999\n",
         {}},
        {"exit() while it loads",
         {Guest("endsatload"), "--select=56", "--validate"},
         2,
         "",
         {"--candidate=" + kFolder + "/endsatload.so: " + kFolder +
          "/endsatload.so: ended the program \\(exit status 3\\) while loading"}},
        {"quick_exit()",
         {Guest("ends") + ":QuickExit", "--select=56", "--validate"},
         4,
         "",
         {"Error: StrIComp_ends_QuickExit ended the program \\(exit status 5\\) during Validate"}},
        {"_exit()",
         {Guest("ends") + ":BareExit", "--select=56", "--benchmark"},
         4,
         "",
         {"Error: StrIComp_ends_BareExit ended the program \\(exit status 6\\) during Benchmark"}},
        {"exit() from a thread of its own",
         {Guest("ends") + ":ExitFromThread", "--select=56", "--validate"},
         4,
         "",
         {"Error: StrIComp_ends_ExitFromThread ended the program \\(exit status 8\\) during Validate"}},
        {"exec",
         {Guest("ends") + ":Execs", "--select=56", "--validate"},
         4,
         "",
         {"Error: StrIComp_ends_Execs ended the program \\(exit status 0\\) during Validate"}},
        {"pthread_exit(), whose unwinding ends in abort()",
         {Guest("signals") + ":ThreadExit", "--select=56", "--validate", "--select=17", "--validate"},
         3,
         "StrIComp_signals_ThreadExit\t[0-9A-F]\tFailed\nStrIComp_MEZ_IA32_1_a\t8\tPassed\n",
         {"StrIComp_signals_ThreadExit: Aborted \\(the routine called abort\\) in test 1"}},
        {"alarm()",
         {Guest("signals") + ":Alarm", "--select=56", "--validate", "--select=17", "--validate"},
         3,
         "StrIComp_signals_Alarm\t[0-9A-F]\tFailed\nStrIComp_MEZ_IA32_1_a\t8\tPassed\n",
         {"StrIComp_signals_Alarm: Its process was killed by signal 14 \\(Alarm clock\\)"}},
        {"a fault with SIGSEGV reset and SIGINT blocked",
         {Guest("signals") + ":FaultUnguarded", "--select=56", "--validate", "--select=17", "--validate"},
         3,
         "StrIComp_signals_FaultUnguarded\t[0-9A-F]\tFailed\nStrIComp_MEZ_IA32_1_a\t8\tPassed\n",
         {"StrIComp_signals_FaultUnguarded: Its process was killed by signal 11 \\(Segmentation fault\\)"}},
        {"rounding upward and floating-point traps left behind",
         {Guest("state") + ":RoundsUpAndTraps", "--select=56", "--validate", "--select=17", "--benchmark"},
         0,
         "StrIComp_state_RoundsUpAndTraps\t[0-9A-F]\tPassed\nStrIComp_MEZ_IA32_1_a\t8(\t[0-9]+){4}\n",
         {}},
        {"forged report lines on every descriptor",
         {Guest("descriptors") + ":Forges", "--select=56", "--validate"},
         3,
         "StrIComp_descriptors_Forges\t[0-9A-F]\tFailed\n",
         {"StrIComp_descriptors_Forges: Its process stopped answering \\(what it sent is no answer\\)"}},
        {"/dev/null over every descriptor",
         {Guest("descriptors") + ":Silences", "--select=56", "--validate"},
         3,
         "StrIComp_descriptors_Silences\t[0-9A-F]\tFailed\n",
         {"StrIComp_descriptors_Silences: Its process stopped answering \\(it closed its link to the program\\)"}},
        {"fork() and a spinning thread",
         {Guest("forks"), "--select=56", "--validate"},
         0,
         "StrIComp_forks\t[0-9A-F]\tPassed\n",
         {}},
        {"fork() into a session of its own",
         {Guest("forks") + ":LeavesItsGroup", "--select=56", "--validate", "--benchmark"},
         0,
         "StrIComp_forks_LeavesItsGroup\t[0-9A-F]\tPassed\nStrIComp_forks_LeavesItsGroup\t[0-9A-F](\t[0-9]+){4}\n",
         {}},
        {"zeros over the program's data",
         {Guest("memory"), "--select=56", "--validate", "--select=17", "--validate"},
         3,
         "StrIComp_memory\t[0-9A-F]\tFailed\nStrIComp_MEZ_IA32_1_a\t8\tPassed\n",
         {}},
        {"a call that never returns",
         {"--candidate=" + kFaulty + ":NeverReturns", "--guest-limit=1", "--select=56", "--validate"},
         3,
         "StrIComp_faulty_NeverReturns\t[0-9A-F]\tFailed\n",
         {"StrIComp_faulty_NeverReturns: Its process stopped answering \\(no progress for 1 s\\)"}},
        {"a wrong sign, the box unticked",
         {"--candidate=" + kFaulty, "--select=56", "--validate"},
         3,
         "StrIComp_faulty\t[0-9A-F]\tFailed\n",
         {"Error: Function failed in Validate3 String1: A.*",
          // The first draws after start-up put "\\" (92) against the folded "D" at index 92 of test 3.
          "StrIComp_faulty: expected a positive result, got -8; the strings first differ at offset 92: \\\\x5C against "
          "\\\\x44"}},
        {"a fault",
         {"--candidate=" + kFaulty + ":Faults", "--select=56", "--validate"},
         3,
         "StrIComp_faulty_Faults\t[0-9A-F]\tFailed\n",
         {"StrIComp_faulty_Faults: Access violation reading 0x10 in test 1"}},
        {"exit() during a real-data timing",
         {Guest("exits"), "--json=runs.json", "--benchmark-data"},
         4,
         "",
         {"Error: StrIComp_exits ended the program \\(exit status 0\\) during Benchmark Data"}},
        // One run for all: each guest's row has no figures, a line says why, and the field is timed to the end.
        {"real-data timings that cheat, never return, are killed or fault",
         {Guest("cheats") + ":Soon", Guest("cheats") + ":NeverEqual", "--candidate=" + kFaulty + ":NeverReturns",
          Guest("signals") + ":FaultUnguarded", "--candidate=" + kFaulty + ":Faults", "--guest-limit=1",
          "--benchmark-data"},
         3,
         ".*\nStrIComp_RTL( +[0-9.]+ \\([0-9]+%\\)[ *]){7}\n.*"
         "\nStrIComp_cheats_Soon( +-){7}\n.*"
         "\nStrIComp_faulty_Faults( +-){7}\n.*"
         // Right for three workloads' timings, then every pair equal.
         "\nStrIComp_cheats_Soon failed on first-byte: Function returned wrong results in Benchmark Data: [0-9]+ of "
         "its timed results were negative, 16384 of the reference's"
         // Its timings count as many negative results as the reference's; the check after them finds it out.
         "\nStrIComp_cheats_NeverEqual failed on identifiers: Function returned a wrong result in Benchmark Data "
         "String1: ([A-Za-z0-9_]+) String2: ([A-Za-z0-9_]+)"
         "\nStrIComp_faulty_NeverReturns failed on identifiers: Its process stopped answering \\(no progress for 1 "
         "s\\)"
         "\nStrIComp_signals_FaultUnguarded failed on identifiers: Its process was killed by signal 11 "
         "\\(Segmentation fault\\)"
         "\nStrIComp_faulty_Faults failed on identifiers: Access violation reading 0x10"
         "\nEach figure .*",
         {}},
    };
    // The rows share one folder but not their state: the planted file is written anew and leftover
    // processes are looked for in each round, so a failure belongs to the row that SCOPED_TRACE
    // names.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // Only some rows pass this name to --json, and in those the guest ends the program before
        // the run is complete. Writing the file again each time keeps damage done in one row from
        // being blamed on the next.
        std::ofstream(folder / "runs.json") << "old runs\n";
        const ProgramRun run = RunProgram(folder, row.arguments);
        EXPECT_EQ(run.status, row.status) << run.err;
        // The pattern must match standard output from its first character to its last. A forged or
        // surplus report line therefore fails the row even when the genuine lines are all there.
        EXPECT_THAT(run.out, MatchesRegex(row.out)) << run.err;
        // The start of the text or a newline before the pattern, and a newline after it, make it
        // match a whole line. Other lines may stand around it, such as progress, and the order of
        // the expected lines is not checked.
        for (const std::string& line : row.errLines)
            EXPECT_THAT(run.err, ::testing::ContainsRegex("(^|\n)" + line + "\n")) << run.err;
        // Left as it was: an ended program wrote nothing on its way out.
        EXPECT_EQ(platform::ReadWholeFile(folder / "runs.json"), "old runs\n");
        // Comes last in the round, when the program itself has ended, so whatever is still running
        // was left behind by this row. The guests that fork are the ones that need it most.
        EXPECT_TRUE(NoProcessLeft());
    }
}

// Listing loads the guest but validates and times nothing, so words written while loading are
// enough to spoil the list if they reach standard output.
TEST_F(GuestMisbehaviourTest, WhatAGuestWritesOnStandardOutputGoesToStandardError)
{
    const ProgramRun run = RunProgram(folder, {Guest("noisy"), "--list"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Exactly 57 lines of index, name and digit: the 56 field entries and the guest. The pattern
    // covers the whole text, so a single foreign word among them fails it.
    EXPECT_THAT(run.out, MatchesRegex("(([0-9]+\t[^\t\n]+\t[0-9A-F]\n){57})")) << run.out;
    EXPECT_THAT(run.err, HasSubstr("guest-noise "));
}

// The library loads and has the symbol, but the symbol names data. Calling it could only fault, so
// the refusal has to come before Validate starts: status 2 and an empty standard output, not a
// Failed line with status 3.
TEST_F(GuestMisbehaviourTest, DataUnderTheSymbolIsRefusedAtLoad)
{
    const std::string path = kFolder + "/data.so";
    const ProgramRun run = RunProgram(folder, {"--candidate=" + path, "--select=56", "--validate"});
    EXPECT_EQ(run.status, 2);
    // The path appears twice, first inside the switch as it was given and then as the file the
    // reason is about. No "./" is added, as the path already contains a slash.
    EXPECT_EQ(run.err, "--candidate=" + path + ": " + path + ": StrIComp is not a function (it lies in a data segment)\n");
    EXPECT_EQ(run.out, "");
}

} // namespace
} // namespace e2e_test
