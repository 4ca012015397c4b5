#include "report/RunHeader.h"

#include "platform/ExecutablePath.h"
#include "sysinfo/CompilerTexts.h"
#include "tests/report/FakeRunHeaderSource.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(source.clockReadings, 2) << "date and time come from one reading";
}

TEST(RunHeaderTest, SystemSourceNamesThisProgram)
{
    // The processor description is left out here: it measures the clock for most of a second.
    SystemRunHeaderSource source;
    EXPECT_EQ(source.ExecutableFileName(), platform::ExecutablePath().filename().string());
    EXPECT_EQ(source.ExecutableFileName().find('/'), std::string::npos);
    EXPECT_EQ(source.ProgramVersion(), "1.3.1");
    EXPECT_EQ(source.CompilerSettings(), sysinfo::CompilerSettingsText());
    EXPECT_NE(source.OperatingSystem().find(" (Linux."), std::string::npos);
}

} // namespace
} // namespace report_test
