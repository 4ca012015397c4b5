// A chart drawn in a console run, where no display and no Qt application
// exist: standard error holds the command's outcome and where the chart
// went, and nothing of Qt's own.

#include "platform/FileReader.h"
#include "tests/e2e/ProgramProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace e2e_test {
namespace {

namespace fs = std::filesystem;

TEST(ChartConsoleTest, AConsoleChartRunPrintsOnlyItsOutcomeAndWhereTheChartWent)
{
    const fs::path folder = fs::temp_directory_path() / ("dovi-chart-console-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Qt notes a missing runtime folder on its first use of one.
    ::unsetenv("XDG_RUNTIME_DIR");
    for (const char* chart : {"empty.svg", "empty.png"}) {
        SCOPED_TRACE(chart);
        const ProgramRun run = RunProgram(folder, {"--align-check", std::string("--chart=") + chart});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "Align Check: no repeated digit (green)\nWrote " + (folder / chart).string() + "\n");
        EXPECT_FALSE(platform::ReadWholeFile(folder / chart).empty());
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace e2e_test
