/*
 * Runs program::RunProgram against in-memory streams and a set of lambdas in place of the window
 * and the console. The lambdas record in locals which front end was reached and with what, and
 * return 10 for the window or 20 for the console, numbers that RunProgram is expected to hand back
 * as its status. The tests then compare status, both streams and the recorded calls. One test
 * works out its expected listing from the processor it runs on, and another counts how often the
 * guests are isolated.
 */
#include "program/ProgramRun.h"

#include "modern/VectorUsability.h"

#include "sysinfo/VersionInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace program_test {
namespace {

// Nothing remains when RunProgram answers by itself, as for --help, or refuses the command line.
enum class Ran { Nothing, Window, Console };

struct Case {
    std::vector<std::string> words;
    bool display;
    Ran ran;
    // 10 and 20 are the returns of the window and console lambdas below. 0 and 2 come from
    // RunProgram itself: 0 after printing a text, 2 for a refused command line.
    int status;
    // The word the console refuses, if any.
    const char* refused = nullptr;
};

// Which front end a command line reaches, with or without a display.
TEST(ProgramRunTest, TheFrontEndFollowsTheDisplayUnlessTheConsoleIsAskedFor)
{
    // With a display, --console or --validate leads to the console, while -b and /c still open the
    // window. Index 56 is refused without --modern because the field's own indices end at 55. A
    // refused word wins over a text option: --list with b gives 2, not a listing.
    const Case cases[] = {
        {{}, true, Ran::Window, 10},
        {{}, false, Ran::Console, 20},
        {{"-b", "/c"}, true, Ran::Window, 10},
        {{"-v"}, false, Ran::Console, 20},
        {{"--console"}, true, Ran::Console, 20},
        {{"--validate", "--select=3"}, true, Ran::Console, 20},
        {{"--help"}, true, Ran::Nothing, 0},
        {{"--list"}, true, Ran::Nothing, 0},
        {{"--version", "-b"}, false, Ran::Nothing, 0},
        {{"--select=56", "--validate"}, false, Ran::Nothing, 2},
        {{"--bogus", "-b"}, true, Ran::Nothing, 2},
        {{"-b", "--select=x"}, true, Ran::Nothing, 2},
        // The console reads -h as --help and refuses any other word; the window leaves them alone.
        {{"-h"}, false, Ran::Nothing, 0},
        {{"-h", "-b"}, true, Ran::Window, 10},
        {{"--console", "-h"}, true, Ran::Nothing, 0},
        {{"help"}, false, Ran::Nothing, 2, "help"},
        {{"-b", "-benchmark"}, false, Ran::Nothing, 2, "-benchmark"},
        {{"-platform", "offscreen"}, true, Ran::Window, 10},
        {{"--list", "b"}, true, Ran::Nothing, 2, "b"},
        {{"--db=x.sqlite", "--ranking", "-help"}, true, Ran::Nothing, 2, "-help"},
        {{"-v", ""}, false, Ran::Nothing, 2, ""},
    };
    for (const Case& row : cases) {
        // Names the row's words in a failure message, since the checks below are shared by the
        // whole table.
        SCOPED_TRACE(::testing::PrintToString(row.words));
        Ran ran = Ran::Nothing;
        std::vector<std::string> handedOn;
        // Filled by position: the display query, the window, the console. The lambdas capture by
        // reference, so they must not outlive this pass of the loop.
        const program::FrontEnds frontEnds{
            [&] { return row.display; },
            [&](const program::CommandLine& line) {
                ran = Ran::Window;
                handedOn = line.arguments;
                return 10;
            },
            [&](const program::CommandLine& line) {
                ran = Ran::Console;
                handedOn = line.arguments;
                return 20;
            }};
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(program::RunProgram(row.words, out, err, frontEnds), row.status);
        EXPECT_EQ(ran, row.ran);
        // When neither front end ran, handedOn is still empty while the row may have words, so the
        // comparison would fail for --help or a refused line.
        if (ran != Ran::Nothing) {
            EXPECT_EQ(handedOn, row.words);
        }
        // The error stream has text exactly when the status is 2: --bogus leaves a message there,
        // --help leaves it empty.
        EXPECT_EQ(err.str().empty(), row.status != 2);
        // The check is on the pointer, not on the text, so a row can name any word at all as the
        // refused one.
        if (row.refused != nullptr) {
            EXPECT_NE(err.str().find("Unknown argument '" + std::string(row.refused) + "'"), std::string::npos) << err.str();
        }
        // A help word alone does not mean that help is printed: -h with -b and a display opens the
        // window, and the output must then differ from the help text. Hence the check below also
        // asks that no front end ran.
        const bool help = std::find(row.words.begin(), row.words.end(), "-h") != row.words.end() ||
                          std::find(row.words.begin(), row.words.end(), "--help") != row.words.end();
        EXPECT_EQ(out.str() == program::HelpText(), help && ran == Ran::Nothing) << out.str();
    }
}

// --modern adds the vector routines this processor runs after the field;
// the others are listed without an index and never become entries.
TEST(ProgramRunTest, ModernAppendsTheRunnableVectorRoutinesAndNamesTheOthers)
{
    // The three calls below end in a listing or a refusal, so these callbacks only have to exist.
    const program::FrontEnds none{[] { return false; }, [](const program::CommandLine&) { return 10; },
                                  [](const program::CommandLine&) { return 20; }};
    std::ostringstream field;
    std::ostringstream err;
    ASSERT_EQ(program::RunProgram({"--list"}, field, err, none), 0);
    std::ostringstream modern;
    ASSERT_EQ(program::RunProgram({"--list", "--modern"}, modern, err, none), 0);
    EXPECT_EQ(err.str(), "");
    // The plain listing must be an unchanged prefix of the longer one. This is an ASSERT because
    // the substr below starts at that length and would throw if the longer listing were the
    // shorter one.
    ASSERT_EQ(modern.str().substr(0, field.str().size()), field.str());

    std::string appended;
    std::string unusable;
    // The first index after the field's 0 to 55. It moves on for runnable routines only, so it
    // ends one past the last valid index: with three of them it is 59 and the valid ones are 56 to
    // 58.
    int index = 56;
    for (const modern::VectorRoutine& routine : modern::VectorRoutines()) {
        if (modern::FeatureUsable(routine.feature, sysinfo::SystemCpuIdSource()))
            appended += std::to_string(index++) + "\t" + std::string(routine.name) + "\t";
        else
            unusable += "-\t" + std::string(routine.name) + "\tnot usable on this processor\n";
    }
    // The alignment digits vary with the build.
    std::string listed = modern.str().substr(field.str().size());
    std::string withoutDigits;
    for (std::size_t start = 0; start < listed.size();) {
        const std::size_t end = listed.find('\n', start);
        const std::string line = listed.substr(start, end - start);
        // A line of an unusable routine is kept whole with its newline. An entry line is cut after
        // its last tab, so its digit and newline go, which is why appended is built without
        // newlines.
        withoutDigits += line.starts_with("-\t") ? line + "\n" : line.substr(0, line.rfind('\t') + 1);
        start = end + 1;
    }
    // The expected order is every runnable routine first and then the unusable ones, even if the
    // two kinds are mixed in VectorRoutines().
    EXPECT_EQ(withoutDigits, appended + unusable);

    // Only a runnable vector routine may be selected.
    std::ostringstream refused;
    // index is now one past the last runnable routine, the smallest value that must be refused
    // even with --modern. The field stream is reused as plain output here, as its listing has
    // already been compared.
    EXPECT_EQ(program::RunProgram({"--modern", "--select=" + std::to_string(index), "--validate"}, field, refused, none),
              2);
    EXPECT_NE(refused.str().find("is not an entry index (0 to 55, or 56 to " + std::to_string(index - 1) +
                                 " with --modern)"),
              std::string::npos)
        << refused.str();
}

TEST(ProgramRunTest, VersionPrintsTheProgramsVersion)
{
    std::ostringstream out;
    std::ostringstream err;
    // Both front ends are null because --version has to be answered without reaching either.
    const program::FrontEnds none{[] { return false; }, nullptr, nullptr};
    EXPECT_EQ(program::RunProgram({"--version"}, out, err, none), 0);
    EXPECT_EQ(out.str(), "DovIZuraVU " + sysinfo::ProgramVersionText() + "\n");
    EXPECT_EQ(err.str(), "");
}

// The window opens without a refused guest and shows why; the console runs nothing.
TEST(ProgramRunTest, ARefusedGuestReachesTheWindowButStopsTheConsole)
{
    // The same command line runs twice, and only the answer of the display query differs between
    // the passes.
    for (const bool display : {true, false}) {
        SCOPED_TRACE(display ? "window" : "console");
        Ran ran = Ran::Nothing;
        std::vector<std::string> shown;
        program::FrontEnds frontEnds{
            [&] { return display; },
            [&](const program::CommandLine& line) {
                ran = Ran::Window;
                // The window gets the refusal as data in the command line, not through the error
                // stream.
                shown = line.refusedCandidates;
                return 10;
            },
            [&](const program::CommandLine&) {
                ran = Ran::Console;
                return 20;
            }};
        // Set by name after the positional members, so frontEnds is not const here. The path is a
        // macro supplied by the build.
        frontEnds.guestWorker = DOVI_PROGRAM_FILE;
        std::ostringstream out;
        std::ostringstream err;
        const int status = program::RunProgram({"--candidate=missing.so"}, out, err, frontEnds);
        // A name without a directory is reported with ./ before it, so missing.so appears as
        // ./missing.so after the option as it was typed.
        const std::string message = "--candidate=missing.so: ./missing.so: no such file";
        EXPECT_EQ(status, display ? 10 : 2);
        EXPECT_EQ(ran, display ? Ran::Window : Ran::Nothing);
        EXPECT_EQ(shown, display ? std::vector<std::string>{message} : std::vector<std::string>{});
        // The message goes to one place: to the window when there is a display, otherwise to the
        // error stream with a newline and status 2.
        EXPECT_EQ(err.str(), display ? "" : message + "\n");
    }
}

// Guests are cut off from the program's standard output and exit before the
// first library loads, and only when one is named.
TEST(ProgramRunTest, GuestsAreIsolatedBeforeTheyLoadAndOnlyWhenNamed)
{
    // Hides the Case of the enclosing namespace within this test.
    struct Case {
        std::vector<std::string> words;
        int isolations;
    };
    // Two guests still mean one isolation, as it covers the process and not a single library. With
    // --help no guest gets loaded, so naming one isolates nothing.
    const Case cases[] = {
        {{"--console"}, 0},
        {{"--list"}, 0},
        {{"--candidate=missing.so", "--list"}, 1},
        {{"--candidate=missing.so", "--candidate=other.so", "--console"}, 1},
        {{"--candidate=missing.so", "--help"}, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(::testing::PrintToString(row.words));
        int isolations = 0;
        // The window may be null because the display query says false. The fourth member is the
        // isolation callback being counted.
        const program::FrontEnds frontEnds{[] { return false; }, nullptr,
                                           [](const program::CommandLine&) { return 0; },
                                           [&] { ++isolations; }};
        std::ostringstream out;
        std::ostringstream err;
        // The status is left unchecked: the rows with a missing library are refused, yet the
        // isolation must have happened before that refusal.
        program::RunProgram(row.words, out, err, frontEnds);
        EXPECT_EQ(isolations, row.isolations);
    }
}

} // namespace
} // namespace program_test
