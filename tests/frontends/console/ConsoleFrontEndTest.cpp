#include "frontends/console/ConsoleFrontEnd.h"

#include "app/MainUnit.h"
#include "frontends/console/ConsoleServices.h"
#include "program/ProgramRun.h"
#include "tests/support/ScriptedServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

struct ConsoleRun {
    int status;
    std::string out;
    std::string err;
};

// The whole command line as the program runs it where no window can be shown.
ConsoleRun RunConsoleWith(std::vector<std::string> arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    testing_support::ScriptedCounter counter;
    console::NoPrinter printer;
    const program::FrontEnds frontEnds{[] { return false; }, nullptr, [&](const program::CommandLine& line) {
                                           return console::RunConsole(program::ConsoleRunFor(line), out, err, counter,
                                                                      printer);
                                       }};
    const int status = program::RunProgram(arguments, out, err, frontEnds);
    return {status, out.str(), err.str()};
}

constexpr const char* kHelpPointer = "Try 'DovIZuraVU --help' for the options.\n";

struct ConsoleCase {
    std::vector<std::string> arguments;
    int status;
    ::testing::Matcher<std::string> out;
    ::testing::Matcher<std::string> err;
};

void PrintTo(const ConsoleCase& row, std::ostream* os)
{
    for (const std::string& argument : row.arguments)
        *os << argument << ' ';
}

class ConsoleCommandTest : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleCommandTest, StatusOutputAndErrorStream)
{
    const ConsoleCase& row = GetParam();
    const ConsoleRun run = RunConsoleWith(row.arguments);
    EXPECT_EQ(run.status, row.status) << run.err;
    EXPECT_THAT(run.out, row.out);
    EXPECT_THAT(run.err, row.err);
}

// Entry 17 folds by arithmetic and validates in a moment.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ConsoleCommandTest,
    ::testing::Values(
        // Refused command lines: one message, a pointer to --help, nothing run.
        ConsoleCase{{"--sav=x.txt"}, 2, Eq(""), Eq(std::string("Unknown option '--sav=x.txt'\n") + kHelpPointer)},
        ConsoleCase{{"--select=17", "--validate", "--bogus"}, 2, Eq(""),
                    Eq(std::string("Unknown option '--bogus'\n") + kHelpPointer)},
        ConsoleCase{{"--Validate"}, 2, Eq(""), Eq(std::string("Unknown option '--Validate'\n") + kHelpPointer)},
        ConsoleCase{{"--validate=3"}, 2, Eq(""),
                    Eq(std::string("Option '--validate' takes no value: '--validate=3'\n") + kHelpPointer)},
        ConsoleCase{{"--select"}, 2, Eq(""), Eq(std::string("Option '--select' needs a value: --select=N\n") + kHelpPointer)},
        ConsoleCase{{"--save="}, 2, Eq(""), Eq(std::string("Option '--save' needs a value: --save=FILE\n") + kHelpPointer)},
        ConsoleCase{{"--select=4x"}, 2, Eq(""),
                    Eq(std::string("'4x' is not a valid entry index in '--select=4x'\n") + kHelpPointer)},
        // Words that are no option are batch mode's; these match no switch.
        ConsoleCase{{"b"}, 0, Eq(""), StartsWith("usage: DovIZuraVU [-c] [-b | -v] [--console]")},
        ConsoleCase{{"/bench"}, 0, Eq(""), StartsWith("usage: DovIZuraVU ")},
        ConsoleCase{{"--help"}, 0, StartsWith("usage: DovIZuraVU [-c] [-b | -v] [OPTION...]\n"), Eq("")},
        ConsoleCase{{"--list"}, 0,
                    AllOf(StartsWith("0\tStrIComp_RTL\t"), HasSubstr("\n17\tStrIComp_MEZ_IA32_1_a\t8\n"),
                          ContainsRegex("\n55\tStrIComp_QVR_IA32_18_d\t[048C]\n$")),
                    Eq("")},
        // Errors stop the run at the first command that raises.
        ConsoleCase{{"--select=99"}, 1, Eq(""), Eq("Error: Invalid Function Number\n")},
        ConsoleCase{{"--select=56", "--validate"}, 1, Eq(""), Eq("Error: Invalid Function Number\n")},
        ConsoleCase{{"--print", "--about"}, 1, Eq(""), Eq("Error: No printer is available\n")},
        ConsoleCase{{"--console", "--clear", "--about"}, 0,
                    Eq("Product Name: StrIComp Benchmark and Validation Tool\n"
                       "Copyright: the DovIZuraVU project\n"
                       "Author: the DovIZuraVU maintainers\n"),
                    Eq("")},
        // Output files: a chart is a PNG or an SVG, and only a program with Qt draws one;
        // a file that cannot be written is the command's error.
        ConsoleCase{{"--chart=report.jpg"}, 2, Eq(""),
                    Eq(std::string("A chart file ends in .png or .svg: '--chart=report.jpg'\n") + kHelpPointer)},
        ConsoleCase{{"--about", "--chart=report.PNG"}, 1, Eq(""),
                    Eq("Error: --chart=report.PNG: this program was built without Qt, which draws the charts\n")},
        ConsoleCase{{"--json=/nonexistent-folder/run.json", "--clear"}, 1, Eq(""),
                    AllOf(StartsWith("Error: "), HasSubstr("/nonexistent-folder/run.json"))}));

TEST(ConsoleFrontEndTest, ASelectionOutsideTheFieldIsRefusedBeforeTheListHoldsIt)
{
    testing_support::ScriptedServices scripted;
    testing_support::ScriptedCounter counter;
    ui::Services services = scripted.Services();
    TMainForm form(services, counter, {});
    form.FormCreate();
    std::ostringstream out;
    console::ConsoleServices dialogs(out, out);
    for (int outside : {56, -1, 1000}) {
        EXPECT_THROW(console::SelectCommand("--select", outside).run(form, dialogs), std::runtime_error) << outside;
        EXPECT_EQ(form.window.FunctionSelectionRadioGroup.ItemIndex(), 0) << outside;
    }
    console::SelectCommand("--select=55", 55).run(form, dialogs);
    EXPECT_EQ(form.window.FunctionSelectionRadioGroup.SelectedItem(), "StrIComp_QVR_IA32_18_d");
}

TEST(ConsoleFrontEndTest, NoCommandPrintsOneUsageLineAndSucceeds)
{
    const ConsoleRun run = RunConsoleWith({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("usage: DovIZuraVU ", 0), 0u);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

TEST(ConsoleFrontEndTest, AnArgumentThatIsNoCommandEndsLikeAnOpenWindow)
{
    const ConsoleRun run = RunConsoleWith({"b"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
}

TEST(ConsoleFrontEndTest, AnErrorGoesToTheErrorStreamAndFailsTheRun)
{
    const ConsoleRun run = RunConsoleWith({"--select=99"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Error: Invalid Function Number"), std::string::npos);
    // A garbled index is a bad command line: refused before anything runs.
    const ConsoleRun garbled = RunConsoleWith({"--select=4x"});
    EXPECT_EQ(garbled.status, 2);
    EXPECT_NE(garbled.err.find("'4x' is not a valid entry index"), std::string::npos);
}

TEST(ConsoleFrontEndTest, PrintingWithoutADisplayReportsThatNoPrinterIsThere)
{
    const ConsoleRun run = RunConsoleWith({"--print"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Error: No printer is available"), std::string::npos);
}

TEST(ConsoleFrontEndTest, CommandsRunInOrderAndAboutGoesToTheOutput)
{
    const ConsoleRun run = RunConsoleWith({"--console", "--clear", "--about"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Product Name: StrIComp Benchmark and Validation Tool\n", 0), 0u);
    EXPECT_EQ(run.err, "");
}

TEST(ConsoleFrontEndTest, ReportLinesGoToTheOutputAndProgressToTheErrorStream)
{
    // Entry 17 folds by arithmetic and needs no family table.
    const ConsoleRun run = RunConsoleWith({"--select=17", "--validate"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "StrIComp_MEZ_IA32_1_a\t8\tPassed\n");
    EXPECT_EQ(run.err, "Validate: 18/56 StrIComp_MEZ_IA32_1_a, 0 report lines\n");
}

} // namespace
