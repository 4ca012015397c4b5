/*
 * Drives the console front end and checks the exit status, the report text on the output and the
 * progress, outcomes and errors on the error stream. Full command lines go through RunConsoleWith,
 * which hands program::RunProgram a scripted counter and string streams, so that timings are fixed
 * and the text can be compared. A table of cases feeds one parameterised test, while the tests
 * after it cover an output that refuses writes, the order of a walk and single parts called
 * directly. Each such run changes the process's current folder and restores it afterwards, so runs
 * inside one process have to follow one another.
 */
#include "frontends/console/ConsoleFrontEnd.h"

#include "app/CandidateList.h"
#include "app/MainUnit.h"
#include "frontends/console/ConsoleOutcomes.h"
#include "frontends/console/ConsoleServices.h"
#include "platform/AtomicFile.h"
#include "program/ProgramRun.h"
#include "tests/support/ExpectedField.h"
#include "tests/support/ScriptedServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace console_test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::EndsWith;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

// What one finished run left behind. It is a different type from console::ConsoleRun, the
// description of a run to be made, which is why the code below spells that one with its namespace.
struct ConsoleRun {
    // In the cases below 0 means the commands ran, 1 that a command or its output raised an error,
    // 2 that the command line was refused before anything ran, and 3 that a timing ended as a
    // Failed line.
    int status;
    std::string out;
    std::string err;
};

// The whole command line as the program runs it where no window can be
// shown, in a fresh folder of its own, each benchmark doing the least work.
ConsoleRun RunConsoleWith(std::vector<std::string> arguments, bool counterFails = false,
                          const std::function<void(app::TMainForm&)>& prepareForm = {})
{
    // The process id keeps test processes that run at the same time apart. Runs within one process
    // get the same path again, so each has to remove the folder for the next one to start empty.
    const fs::path folder = fs::temp_directory_path() / ("dovi-console-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The current folder belongs to the whole process. Relative names such as report.txt, and the
    // result files of the batch commands, land in the fresh folder only while it is the current
    // one.
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    std::ostringstream out;
    std::ostringstream err;
    // Each reading a tenth of a second after the one before: every
    // repetition of a workload takes exactly that long, so benchmark lines are fixed.
    support_test::ScriptedCounter counter;
    // The step is in nanoseconds: 100,000,000 of them make the tenth of a second.
    counter.step = 100'000'000;
    // Without a counter a benchmark cannot be timed and reports Failed with 9999 in its columns,
    // which is how a case reaches status 3.
    counter.counterAvailable = !counterFails;
    console::NoPrinter printer;
    // The first callback answers false, so a line without --console, such as --list, still reaches
    // the console callback. That callback captures the streams, counter and printer by reference,
    // which holds because they live until RunProgram has returned.
    program::FrontEnds frontEnds{[] { return false; }, nullptr, [&](const program::CommandLine& line) {
                                     console::ConsoleRun run = program::ConsoleRunFor(line);
                                     // The form is made inside the console run, so a case cannot
                                     // touch it beforehand. This hook is the place to change the
                                     // list or the folder after the command line has been read but
                                     // before the first command acts.
                                     run.prepareForm = [&](app::TMainForm& form) {
                                         // The zero counts come first and the case's own hook
                                         // second, so a hook could still set other counts.
                                         form.UseOuterCounts({0, 0, 0});
                                         if (prepareForm)
                                             prepareForm(form);
                                     };
                                     // The real front end runs here; what differs from normal use
                                     // is the scripted counter, the absent printer and the string
                                     // streams.
                                     return console::RunConsole(run, out, err, counter, printer);
                                 }};
    frontEnds.guestWorker = DOVI_PROGRAM_FILE;
    const int status = program::RunProgram(arguments, out, err, frontEnds);
    // Leave the folder before deleting it. Otherwise the process would stand in a folder that no
    // longer exists, and the next run's call to fs::current_path() would throw.
    fs::current_path(before);
    fs::remove_all(folder);
    return {status, out.str(), err.str()};
}

// Ends every line with a newline, the last one included, as the front end does: {"a", "b"} gives
// "a\nb\n" and an empty list gives an empty text. Compared with Eq, it therefore also catches a
// missing or an extra line.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

// Builds the complete error text of a refused command line, the message followed by the pointer to
// --help. Used with Eq it also shows that no progress or outcome line was written. A refused guest
// has no such pointer, so those cases spell out their text themselves.
std::string Refused(const std::string& message)
{
    return message + "\nTry 'DovIZuraVU --help' for the options.\n";
}

// The columns are name, alignment digit, three workload timings and their total: 26 + 32 + 26 =
// 84. The line holds no character with a special meaning in a regular expression, so it also
// serves as a pattern that a case repeats 20 times. It ends in a newline so that copies can simply
// be joined.
constexpr const char* kBenchmarked17 = "StrIComp_MEZ_IA32_1_a\t8\t26\t32\t26\t84\n";

// The list holds entries 17 to 20 only, which validate in a moment; its
// first item is not selected yet, so the walk's first selection takes effect.
void ListFourQuickEntries(app::TMainForm& form)
{
    // Places in the shortened list count from 0 again: entry 17 is item 0 and entry 20 is item 3.
    // The case that uses this passes --select=1 to move the selection off item 0, and still
    // expects the walk to begin with item 0 and to announce it as 1/4.
    app::BindCandidateList(form.window.FunctionSelectionRadioGroup, 17, 4);
}

// One command line with what it must produce. The matchers are as strict as the text allows: Eq
// where it is fixed, and patterns where it holds a path, a time left or a long walk. Repeat counts
// in the patterns come from the field of 56 entries: 58 lines are two single benchmarks plus one
// walk, 112 are two walks, and 285 are five passes of 56 entries and one further line.
struct ConsoleCase {
    std::vector<std::string> arguments;
    int status;
    ::testing::Matcher<std::string> out;
    ::testing::Matcher<std::string> err;
    // Set in the single case that expects status 3; the cases that give a hook have to write false
    // here to reach the next field.
    bool counterFails = false;
    // A plain function pointer, so a lambda given here must not capture anything. Null turns into
    // an empty std::function when it is passed on, and the test for it in RunConsoleWith then
    // skips the call. One case uses the hook to put a folder where the JSON file should go, after
    // the check of the command line has already accepted that name.
    void (*prepareForm)(app::TMainForm& form) = nullptr;
};

// GoogleTest finds this overload through the namespace of ConsoleCase, so it must stay beside the
// type. It makes a failing case show its command line; without it the struct would be printed as
// raw bytes.
void PrintTo(const ConsoleCase& row, std::ostream* os)
{
    for (const std::string& argument : row.arguments)
        *os << argument << ' ';
}

// The fixture holds no state, since RunConsoleWith builds everything a case needs anew.
class ConsoleCommandTest : public ::testing::TestWithParam<ConsoleCase> {};

// Checks all three results of a case even when the first one is wrong, because EXPECT does not end
// the test.
TEST_P(ConsoleCommandTest, StatusOutputAndErrorStream)
{
    const ConsoleCase& row = GetParam();
    const ConsoleRun run = RunConsoleWith(row.arguments, row.counterFails, row.prepareForm);
    // The error stream is added to the failure text because it usually names the reason for an
    // unexpected status.
    EXPECT_EQ(run.status, row.status) << run.err;
    EXPECT_THAT(run.out, row.out);
    EXPECT_THAT(run.err, row.err);
}

// Entry 17 folds by arithmetic and validates in a moment.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ConsoleCommandTest,
    ::testing::Values(
        // Refused command lines: one message, a pointer to --help, nothing run.
        ConsoleCase{{"--sav=x.txt"}, 2, Eq(""), Eq(Refused("Unknown option '--sav=x.txt'"))},
        ConsoleCase{{"--select=17", "--validate", "--bogus"}, 2, Eq(""), Eq(Refused("Unknown option '--bogus'"))},
        ConsoleCase{{"--Validate"}, 2, Eq(""), Eq(Refused("Unknown option '--Validate'"))},
        ConsoleCase{{"--validate=3"}, 2, Eq(""), Eq(Refused("Option '--validate' takes no value: '--validate=3'"))},
        ConsoleCase{{"--select"}, 2, Eq(""), Eq(Refused("Option '--select' needs a value: --select=N"))},
        ConsoleCase{{"--save="}, 2, Eq(""), Eq(Refused("Option '--save' needs a value: --save=FILE"))},
        ConsoleCase{{"--select=4x"}, 2, Eq(""), Eq(Refused("'4x' is not a valid entry index in '--select=4x'"))},
        // A value that is there but no index is malformed, a sign included; a number beyond the parser's
        // range says the limit; a well-formed index outside the list is the list's error (below).
        ConsoleCase{{"--select= 3", "--validate"}, 2, Eq(""),
                    Eq(Refused("' 3' is not a valid entry index in '--select= 3'"))},
        ConsoleCase{{"--select=-1", "--validate"}, 2, Eq(""),
                    Eq(Refused("'-1' is not a valid entry index in '--select=-1'"))},
        ConsoleCase{{"--select=2147483648"}, 2, Eq(""),
                    Eq(Refused("'2147483648' is too large in '--select=2147483648': at most 2147483647"))},
        ConsoleCase{{"--jobs=99999999999", "--validate-all"}, 2, Eq(""),
                    Eq(Refused("'99999999999' is too large in '--jobs=99999999999': at most 2147483647"))},
        ConsoleCase{{"--rounds=1000000000000"}, 2, Eq(""),
                    Eq(Refused("'1000000000000' is too large in '--rounds=1000000000000': at most 100"))},
        ConsoleCase{{"--rounds=0", "--benchmark-all"}, 2, Eq(""),
                    Eq(Refused("'0' is not a whole number from 1 in '--rounds=0'"))},
        ConsoleCase{{"--candidate="}, 2, Eq(""),
                    Eq(Refused("Option '--candidate' needs a value: --candidate=PATH[:SYMBOL][=NAME]"))},
        // A refused guest: its message alone, nothing run.
        ConsoleCase{{"--candidate=missing.so", "--validate"}, 2, Eq(""),
                    Eq("--candidate=missing.so: ./missing.so: no such file\n")},
        ConsoleCase{{"--candidate=lib/x.so=StrIComp_RTL", "--list"}, 2, Eq(""),
                    Eq("--candidate=lib/x.so=StrIComp_RTL: the name \"StrIComp_RTL\" is already a field entry's\n")},
        // A word that is neither an option nor a batch switch is refused in the console.
        ConsoleCase{{"b"}, 2, Eq(""),
                    Eq(Refused("Unknown argument 'b': neither a batch switch (-c, -b, -v) nor an option"))},
        ConsoleCase{{"/bench"}, 2, Eq(""),
                    Eq(Refused("Unknown argument '/bench': neither a batch switch (-c, -b, -v) nor an option"))},
        ConsoleCase{{"/C"}, 0, Eq(""), StartsWith("usage: DovIZuraVU [-c] [-b | -v] [--console]")},
        ConsoleCase{{"-h"}, 0, StartsWith("usage: DovIZuraVU [-c] [-b | -v] [OPTION...]\n"), Eq("")},
        ConsoleCase{{"--help"}, 0, StartsWith("usage: DovIZuraVU [-c] [-b | -v] [OPTION...]\n"), Eq("")},
        ConsoleCase{{"--list"}, 0,
                    AllOf(StartsWith("0\tStrIComp_RTL\t"), HasSubstr("\n17\tStrIComp_MEZ_IA32_1_a\t8\n"),
                          ContainsRegex("\n55\tStrIComp_QVR_IA32_18_d\t[048C]\n$")),
                    Eq("")},
        // An index outside the list is refused before anything runs.
        ConsoleCase{{"--select=99"}, 2, Eq(""), Eq(Refused("'99' is not an entry index (0 to 55)"))},
        ConsoleCase{{"--clear", "--select=56", "--validate"}, 2, Eq(""),
                    Eq(Refused("'56' is not an entry index (0 to 55)"))},
        // Errors stop the run at the first command that raises.
        ConsoleCase{{"--print", "--about"}, 1, Eq(""), Eq("Error: No printer is available\n")},
        // The About box's texts are no report lines: the output stays pipeable.
        ConsoleCase{{"--console", "--clear", "--about"}, 0, Eq(""),
                    Eq(Lines({"Product Name: StrIComp Benchmark and Validation Tool",
                              "Copyright: the DovIZuraVU project", "Author: the DovIZuraVU maintainers"}))},
        ConsoleCase{{"--align-check", "--about"}, 0, MatchesRegex("(StrIComp_[A-Za-z0-9_]+\t[048C]\n){56}"),
                    Eq(Lines({"Align Check: no repeated digit (green)",
                              "Product Name: StrIComp Benchmark and Validation Tool",
                              "Copyright: the DovIZuraVU project", "Author: the DovIZuraVU maintainers"}))},
        // Each command's outcome follows it on the error stream.
        ConsoleCase{{"--show-error-dialog", "--select=17", "--validate"}, 0,
                    Eq("StrIComp_MEZ_IA32_1_a\t8\tPassed\n"),
                    Eq(Lines({"Running Validate: StrIComp_MEZ_IA32_1_a", "Validation: Passed (green)"}))},
        ConsoleCase{{"--select=17", "--benchmark", "--benchmark", "--copy-spread"}, 0,
                    Eq(std::string(kBenchmarked17) + kBenchmarked17),
                    Eq(Lines({"Running Benchmark: StrIComp_MEZ_IA32_1_a", "Benchmark: 84", "Running Benchmark: StrIComp_MEZ_IA32_1_a",
                              "Benchmark: 84", "Bench1: 84", "Bench2: 84", "Max Spread [%]: 0.0 (green)",
                              "Function Name: StrIComp_MEZ_IA32_1_a", "Copied: 0.0"}))},
        ConsoleCase{{"--select=17", "--benchmark", "--benchmark", "--clean-results"}, 0,
                    Eq(std::string(kBenchmarked17) + kBenchmarked17),
                    // The pair's second line is gone: the displays show nothing of it.
                    EndsWith(Lines({"Function Name: StrIComp_MEZ_IA32_1_a", "Bench1: (empty)", "Bench2: (empty)",
                                    "Max Spread [%]: (empty)", "Function Name: (empty)"}))},
        // Outcomes carry the window's labels; progress lines say "Running", so neither passes for the other.
        ConsoleCase{{"--copy-spread"}, 0, Eq(""), Eq("Copied: nothing, Max Spread [%] is empty\n")},
        // A display the command emptied is shown empty, not left out.
        ConsoleCase{{"--select=17", "--benchmark", "--benchmark", "--clear", "--benchmark-all"}, 0,
                    ContainsRegex("^(StrIComp_[A-Za-z0-9_]+\t[048C]\t26\t32\t26\t84\n){58}$"),
                    HasSubstr(Lines({"Benchmark All: 0 of 56 lines Failed", "Bench1: (empty)", "Bench2: (empty)",
                                     "Max Spread [%]: (empty)", "Function Name: (empty)"}))},
        // A timing that fails is a "Failed" line: status 3.
        ConsoleCase{{"--select=17", "--benchmark"}, 3, Eq("StrIComp_MEZ_IA32_1_a\t8\tFailed\t9999\t9999\t9999\n"),
                    Eq(Lines({"Running Benchmark: StrIComp_MEZ_IA32_1_a", "Benchmark: Failed"})), true},
        ConsoleCase{{"--align-check"}, 0, MatchesRegex("(StrIComp_[A-Za-z0-9_]+\t[048C]\n){56}"),
                    Eq("Align Check: no repeated digit (green)\n")},
        ConsoleCase{{"--align-check", "--align-check"}, 0, MatchesRegex("(StrIComp_[A-Za-z0-9_]+\t[048C]\n){112}"),
                    Eq(Lines({"Align Check: no repeated digit (green)", "Align Check: StrIComp_TAW_Pas_18 (red)"}))},
        ConsoleCase{{"--select=17", "--validate", "--save=report.txt"}, 0, Eq("StrIComp_MEZ_IA32_1_a\t8\tPassed\n"),
                    ContainsRegex("\nWrote /.*/report\\.txt \\(1 line\\)\n$")},
        ConsoleCase{{"--select=17", "--spread-test"}, 0, MatchesRegex(std::string("(") + kBenchmarked17 + "){20}"),
                    AllOf(StartsWith("Running Spread Test: run 1/20, StrIComp_MEZ_IA32_1_a\n"
                                     "Running Spread Test: run 2/20, StrIComp_MEZ_IA32_1_a, about "),
                          ContainsRegex("\nRunning Spread Test: run 20/20, StrIComp_MEZ_IA32_1_a, about [0-9]+ s left\n"
                                        "Benchmark: 84\nSpread Test: 0 of 20 lines Failed\nBench1: 84\n"))},
        ConsoleCase{{"--bench-test"}, 0, ContainsRegex("^(StrIComp_[A-Za-z0-9_]+\t[048C]\t26\t32\t26\t84\n){285}$"),
                    AllOf(StartsWith("Running Bench Test: pass 1/5, entry 1/56 StrIComp_RTL\n"),
                          HasSubstr("\nRunning Bench Test: pass 1/5, StrIComp_RTL, about "),
                          HasSubstr("\nRunning Bench Test: pass 5/5, entry 56/56 StrIComp_QVR_IA32_18_d, about "),
                          ContainsRegex("\nRunning Bench Test: pass 5/5, StrIComp_QVR_Pas_6_d, about [0-9]+ s left\n"
                                        "Benchmark: 84\nBench Test: 0 of 285 lines Failed\n"))},
        // Batch mode in the console, with its result file and where it went.
        ConsoleCase{{"-b", "--validate"}, 0, ContainsRegex("^(StrIComp_[A-Za-z0-9_]+\t[048C]\t26\t32\t26\t84\n){56}$"),
                    AllOf(StartsWith("Running Benchmark All: entry 1/56 StrIComp_RTL\n"
                                     "Running Benchmark All: entry 2/56 StrIComp_QVR_Pas_6_a, about "),
                          ContainsRegex("\nWrote /.*/StrIComp_[0-9.]+_Benchmark_[^/]*\\.txt \\(59 lines\\)\n"
                                        "Benchmark All noise gauge: the reference took 26 on the names workload at "
                                        "the start of the sweep and 26 after it, a drift of \\+0\\.0%\n"
                                        "Benchmark: 84\nBenchmark All: 0 of 56 lines Failed\n"),
                          // Then what the run came to, as its last words.
                          ContainsRegex("\nBenchmark All: the fastest 5 of 56 timed entries, total and ratio to "
                                        "StrIComp_RTL's 84:\n  1\\. StrIComp_RTL          84  1\\.00\n"
                                        "  2\\. StrIComp_QVR_Pas_6_a  84  1\\.00\n(  [345]\\. .*\n){3}"
                                        "Totals: .*; lower is faster\\.\nRatio: .*\n"
                                        "Result file: /.*/StrIComp_[0-9.]+_Benchmark_[^/]*\\.txt\n$"))},
        ConsoleCase{{"--select=1", "--jobs=1", "--validate-all"}, 0,
                    Eq(Lines({"StrIComp_MEZ_IA32_1_a\t8\tPassed", "StrIComp_MEZ_IA32_1_b\t4\tPassed",
                              "StrIComp_MEZ_IA32_1_c\t0\tPassed", "StrIComp_MEZ_IA32_1_d\tC\tPassed"})),
                    AllOf(StartsWith("Running Validate All: entry 1/4 StrIComp_MEZ_IA32_1_a\n"
                                     "Running Validate All: entry 2/4 StrIComp_MEZ_IA32_1_b, about "),
                          ContainsRegex("\nRunning Validate All: entry 4/4 StrIComp_MEZ_IA32_1_d, about [0-9]+ s left\n"
                                        "Wrote /.*/StrIComp_[0-9.]+_Validation_[^/]*\\.txt \\(7 lines\\)\n"
                                        "Validation: Passed \\(green\\)\nValidate All: 0 of 4 lines Failed\n"
                                        "Validate All: 4 of 4 entries passed, 0 failed.\n"
                                        "Result file: /.*/StrIComp_[0-9.]+_Validation_[^/]*\\.txt\n$")),
                    false, ListFourQuickEntries},
        ConsoleCase{{"--benchmark-all", "--benchmark-all"}, 0,
                    ContainsRegex("^(StrIComp_[A-Za-z0-9_]+\t[048C]\t26\t32\t26\t84\n){112}$"),
                    ContainsRegex("\nWrote /.*/StrIComp_[0-9.]+_Benchmark_[^/]*\\.txt \\(174 lines\\)\n")},
        // Output files: a chart is a PNG or an SVG, and only a program with Qt draws one
        // (this run has no chart writer); a file that cannot be written is the command's error.
        ConsoleCase{{"--chart=report.jpg"}, 2, Eq(""), Eq(Refused("A chart file ends in .png or .svg: '--chart=report.jpg'"))},
        ConsoleCase{{"--about", "--chart=report.PNG"}, 1, Eq(""),
                    Eq("Error: --chart=report.PNG: this program was built without Qt, which draws the charts\n")},
        ConsoleCase{{"--select=17", "--benchmark", "--json=run.json"}, 0, Eq(kBenchmarked17),
                    AllOf(HasSubstr("Benchmark: 84\nWrote /"), EndsWith("/run.json (1 run)\n"))},
        // The command's outcome comes before the error of a file that follows it
        // (a folder took the file's name after the command line was read).
        ConsoleCase{{"--json=run.json", "--align-check"}, 1, Not(Eq("")),
                    AllOf(StartsWith("Align Check: no repeated digit (green)\nError: "),
                          HasSubstr("run.json\": Is a directory")),
                    false, [](app::TMainForm&) { fs::create_directory("run.json"); }},
        // A message or error reaches the terminal escaped: no control byte starts a sequence there.
        ConsoleCase{{"--save=no\x1b[2Jdir\x9b\\\xe9/r.txt", "--clear"}, 2, Eq(""),
                    AllOf(StartsWith("--save=no\\x1B[2Jdir\\x9B\\\\\\xE9/r.txt: Cannot write \"no\\x1B[2Jdir\\x9B\\\\\\xE9/r.txt\": "
                                     "Its folder \""),
                          EndsWith("/no\\x1B[2Jdir\\x9B\\\\\\xE9\" does not exist\nTry 'DovIZuraVU --help' for the options.\n"))},
        // A file that cannot be written where it lies is refused before anything runs.
        ConsoleCase{{"--json=/nonexistent-folder/run.json", "--clear"}, 2, Eq(""),
                    Eq(Refused("--json=/nonexistent-folder/run.json: Cannot write \"/nonexistent-folder/run.json\": "
                               "Its folder \"/nonexistent-folder\" does not exist"))}));

// An output whose every write fails as a full disk's does.
class FullOutput final : public std::streambuf {
protected:
    // No buffer is ever set, so already the first character written arrives here. Returning eof
    // makes the ostream set its badbit, which is the sign a caller can test for.
    int_type overflow(int_type) override
    {
        // The stream state says only that a write failed. The reason is carried by errno, and the
        // test below expects its text, "No space left on device", in the message.
        errno = ENOSPC;
        return traits_type::eof();
    }
};

// Covers output from commands as well as --list and --help, whose text is printed without a
// command having to work on the entries. The front ends are built here rather than by
// RunConsoleWith because that helper collects the output in a string, which does not fail.
TEST(ConsoleFrontEndTest, AnOutputThatRefusesItsLinesEndsWithAnError)
{
    // The first two lines carry a second command on purpose: it must not run once the output of
    // the first has failed. None of the four benchmarks or writes a file, so neither the zero
    // counts nor a folder of their own is needed.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--select=17", "--validate", "--validate"}, {"--align-check", "--about"}, {"--list"}, {"--help"}}) {
        // The stream keeps a pointer to this buffer, so the buffer is declared first and destroyed
        // last.
        FullOutput full;
        std::ostream out(&full);
        std::ostringstream err;
        support_test::ScriptedCounter counter;
        console::NoPrinter printer;
        const program::FrontEnds frontEnds{[] { return false; }, nullptr, [&](const program::CommandLine& line) {
                                               return console::RunConsole(program::ConsoleRunFor(line), out, err,
                                                                          counter, printer);
                                           }};
        // Lost report lines must not look like success to a script, so the status is 1 even for
        // --help.
        EXPECT_EQ(program::RunProgram(arguments, out, err, frontEnds), 1) << arguments[0];
        // Said once, and the run stops after the command whose output failed.
        const std::string message = "Error: Cannot write to standard output: No space left on device\n";
        EXPECT_THAT(err.str(), HasSubstr(message)) << arguments[0];
        // The first and the last place of the message are the same exactly when it occurs once.
        // The check above has already ruled out that both searches found nothing.
        EXPECT_EQ(err.str().find(message), err.str().rfind(message)) << err.str();
        // The outcome is missing even for the first --validate: its report line could not be
        // written, so the command ends in the error instead of announcing a pass.
        EXPECT_THAT(err.str(), Not(HasSubstr("Validation: Passed"))) << err.str();
        // The text of --about would go to the error stream, which still works, so its absence
        // shows that the run stopped after --align-check.
        EXPECT_THAT(err.str(), Not(HasSubstr("Product Name"))) << err.str();
    }
}

// A failure dialog names the test strings, which hold every byte from 0x01 on.
TEST(ConsoleFrontEndTest, AMessageShowsEveryByteOutsidePrintableAsciiAsItsHexCode)
{
    std::string bytes;
    std::string shown;
    // The counter is an int because a one-byte type could not go past 0xFF and the loop would not
    // end.
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        bytes += static_cast<char>(byte);
        // The upper half of the byte picks the first digit and the lower half the second: 0x1B is
        // 27, 27 / 16 is 1 and 27 % 16 is 11, which gives "\x1B" with a capital B.
        static constexpr char kHex[] = "0123456789ABCDEF";
        // A backslash is printable but must be doubled. Otherwise the four characters \x1B in a
        // message would look the same as an escaped control byte.
        if (byte == '\\')
            shown += "\\\\";
        else if (byte >= 0x20 && byte <= 0x7E)
            shown += static_cast<char>(byte);
        else
            shown += std::string("\\x") + kHex[byte / 16] + kHex[byte % 16];
    }
    std::ostringstream err;
    console::ConsoleServices dialogs(err);
    dialogs.ShowMessage("Error", "String1: " + bytes);
    // The newline at the end is the message's own. The byte 0x0A inside the text appears as \x0A,
    // so the message stays on one line.
    EXPECT_EQ(err.str(), "Error: String1: " + shown + "\n");
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos);
    // These two checks use literal text, so they would still notice a mistake made alike in the
    // loop above and in the code under test.
    EXPECT_THAT(err.str(), HasSubstr("\\x1B\\x1C"));
    // The upper edge of the printable range: 0x7E is shown as it is, while 0x7F and 0x80 are
    // escaped.
    EXPECT_THAT(err.str(), HasSubstr("~\\x7F\\x80"));
}

// Calls PrintOutcomes on a window filled by hand, so that the labels and their order are checked
// without a benchmark having to produce the values.
TEST(ConsoleFrontEndTest, SpreadOutcomesCarryTheWindowsLabels)
{
    ui::MainWindow window;
    // The pointers lead into the window above, which therefore has to outlive this list. The nine
    // texts differ from one another, so a label paired with the wrong field shows up in the
    // comparison.
    const std::vector<std::pair<ui::Edit*, const char*>> shown = {
        {&window.SpreadBench1Edit, "84"},          {&window.SpreadBench2Edit, "90"},
        {&window.MaxSpreadBenchPercentageEdit, "7.1"}, {&window.FunctionNameEdit, "StrIComp_RTL"},
        {&window.AlignSpreadBench1Edit, "252"},    {&window.AlignSpreadBench2Edit, "388"},
        {&window.AlignMaxSpreadBenchPercentageEdit, "42.5"}, {&window.AlignFunctionName1Edit, "StrIComp_MEZ_IA32_2_b"},
        {&window.AlignFunctionName2Edit, "StrIComp_MEZ_IA32_2_a"}};
    for (const auto& [edit, text] : shown)
        edit->text = text;
    std::ostringstream err;
    // The clean button stands for the command that was run; with it the fields of both spread
    // groups are printed. The texts were set without a colour, and the expected lines accordingly
    // end without one in brackets.
    console::PrintOutcomes(window, window.CleanResultsButton, {}, {}, "", err);
    EXPECT_EQ(err.str(), Lines({"Bench1: 84", "Bench2: 90", "Max Spread [%]: 7.1", "Function Name: StrIComp_RTL",
                                "Alignment Bench1: 252", "Alignment Bench2: 388", "Alignment Spread[%]: 42.5",
                                "Function Name 1: StrIComp_MEZ_IA32_2_b", "Function Name 2: StrIComp_MEZ_IA32_2_a"}));
}

// The number of announcements together with the first, the 38th and the last one pins the walk
// down without repeating the whole list of names.
TEST(ConsoleFrontEndTest, AFieldWalkAnnouncesEveryEntryOnceInOrder)
{
    // The walk uses the zero counts and the scripted counter, so going through the full field
    // costs little time.
    const ConsoleRun run = RunConsoleWith({"--benchmark-all"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> announced;
    // Keeps the lines that give a place in the field and cuts off the time left, which starts with
    // the second entry. For the first entry find returns npos, and substr then keeps the whole
    // line.
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("Running Benchmark All: entry "))
            announced.push_back(line.substr(0, line.find(", about")));
    // An ASSERT, because the fixed indices below would read past the end of a shorter vector.
    ASSERT_EQ(announced.size(), 56u) << run.err;
    EXPECT_EQ(announced[0], "Running Benchmark All: entry 1/56 StrIComp_RTL");
    // The vector counts from 0 and the announcement from 1, so index 37 holds entry 38/56.
    EXPECT_EQ(announced[37], "Running Benchmark All: entry 38/56 StrIComp_TAW_Pas_11_a");
    EXPECT_EQ(announced[55], "Running Benchmark All: entry 56/56 StrIComp_QVR_IA32_18_d");
}

// Runs SelectCommand directly on a form, past the reading of the command line. That reading would
// refuse -1 as malformed, so this is how the command's own range check is reached.
TEST(ConsoleFrontEndTest, ASelectionOutsideTheFieldIsRefusedBeforeTheListHoldsIt)
{
    support_test::ScriptedServices scripted;
    support_test::ScriptedCounter counter;
    ui::Services services = scripted.Services();
    app::TMainForm form(services, counter, {});
    form.FormCreate();
    std::ostringstream out;
    console::ConsoleServices dialogs(out);
    // Converted to int because it is compared with and mixed into signed indices, -1 among them.
    // It is also the first index outside the list, since the entries count from 0.
    const int field = static_cast<int>(support_test::kExpectedDisplayNames.size());
    for (int outside : {field, -1, 1000}) {
        EXPECT_THROW(console::SelectCommand("--select", outside).run(form, dialogs), std::runtime_error) << outside;
        // The selection must still be on item 0 after the throw: the range is checked before the
        // list is changed.
        EXPECT_EQ(form.window.FunctionSelectionRadioGroup.ItemIndex(), 0) << outside;
    }
    // The last valid index, field - 1, is accepted, so together with the refusal of field itself
    // both sides of the limit are covered.
    console::SelectCommand("--select=" + std::to_string(field - 1), field - 1).run(form, dialogs);
    EXPECT_EQ(form.window.FunctionSelectionRadioGroup.SelectedItem(), "StrIComp_QVR_IA32_18_d");
}

TEST(ConsoleFrontEndTest, NoCommandPrintsOneUsageLineAndSucceeds)
{
    const ConsoleRun run = RunConsoleWith({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this prefix.
    EXPECT_EQ(run.err.rfind("usage: DovIZuraVU ", 0), 0u);
    // A single newline tells the short usage line apart from the longer help text, which goes to
    // the output instead.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

// The switch is accepted but names no work, so the run ends with status 0 and a usage text rather
// than as a refused line.
TEST(ConsoleFrontEndTest, ABatchSwitchThatRunsNoCommandEndsLikeAnOpenWindow)
{
    const ConsoleRun run = RunConsoleWith({"-c"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
}

// Both kinds of bad index end with status 2: 99 is a proper number outside the list of 56, while
// 4x cannot be read as a number at all.
TEST(ConsoleFrontEndTest, AnIndexOutsideTheListOrGarbledIsABadCommandLine)
{
    const ConsoleRun run = RunConsoleWith({"--select=99"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("'99' is not an entry index (0 to 55)"), std::string::npos);
    const ConsoleRun garbled = RunConsoleWith({"--select=4x"});
    EXPECT_EQ(garbled.status, 2);
    EXPECT_NE(garbled.err.find("'4x' is not a valid entry index"), std::string::npos);
}

TEST(ConsoleFrontEndTest, PrintingWithoutADisplayReportsThatNoPrinterIsThere)
{
    const ConsoleRun run = RunConsoleWith({"--print"});
    // Status 1 rather than 2: the command line itself was fine, and the error came up when the
    // command ran.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Error: No printer is available"), std::string::npos);
}

// The product name must stand at the very start of the error stream, so --clear before it may not
// announce anything there. The output stays empty.
TEST(ConsoleFrontEndTest, CommandsRunInOrderAndAboutGoesToTheErrorStream)
{
    const ConsoleRun run = RunConsoleWith({"--console", "--clear", "--about"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.rfind("Product Name: StrIComp Benchmark and Validation Tool\n", 0), 0u);
    EXPECT_EQ(run.out, "");
}

// Someone who redirects the output to a file gets just the tab-separated report line, while the
// progress and the coloured outcome stay on the error stream.
TEST(ConsoleFrontEndTest, ReportLinesGoToTheOutputAndProgressToTheErrorStream)
{
    // Entry 17 folds by arithmetic and needs no family table.
    const ConsoleRun run = RunConsoleWith({"--select=17", "--validate"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "StrIComp_MEZ_IA32_1_a\t8\tPassed\n");
    // A single Validate names its entry, without a place in the field.
    EXPECT_EQ(run.err, "Running Validate: StrIComp_MEZ_IA32_1_a\nValidation: Passed (green)\n");
}

} // namespace
} // namespace console_test
