#include "frontends/console/ConsoleFrontEnd.h"

#include "frontends/console/ConsoleServices.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace console_test {
namespace {

struct ConsoleRun {
    int status;
    std::string out;
    std::string err;
};

ConsoleRun RunConsoleWith(std::vector<std::string> arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    support_test::ScriptedCounter counter;
    console::NoPrinter printer;
    const int status = console::RunConsole(arguments, out, err, counter, printer);
    return {status, out.str(), err.str()};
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
    const ConsoleRun garbled = RunConsoleWith({"--select=4x"});
    EXPECT_EQ(garbled.status, 1);
    EXPECT_NE(garbled.err.find("Error: '4x' is not a valid entry index"), std::string::npos);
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
} // namespace console_test
