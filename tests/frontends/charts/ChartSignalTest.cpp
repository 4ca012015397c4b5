// A signal during a file write removes the temporary file whichever module
// writes, the program or the chart module it loads, and whichever wrote
// first: there is one list of pending files and one handler per process.
// This test program links what the program links (the loader, not the
// charts), and stops a write inside its fsync, where it has a temporary
// file, by defining fsync itself: the platform layer's calls bind to it.

#include "frontends/charts/ChartModule.h"
#include "platform/AtomicFile.h"
#include "tests/support/ReportEntries.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using support_test::EntriesOf;

std::atomic<bool> stallNextSync{false};
int stalledSignal = -1;

} // namespace

extern "C" int fsync(int fd)
{
    if (stallNextSync.exchange(false)) {
        ::write(stalledSignal, "s", 1);
        for (;;)
            ::pause();
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace charts_test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kReport = {"StrIComp_RTL\t0\t300\t100\t200\t600"};

TEST(ChartSignalTest, ASignalDuringAWriteLeavesNoTemporaryFileWhicheverModuleWrites)
{
    const fs::path folder = fs::temp_directory_path() / ("dovi_chart_signal_" + std::to_string(::getpid()));
    const auto chart = [&](const char* name) {
        charts::LoadChartModule(DOVI_CHART_MODULE, platform::SystemDynamicLoader()).writeChartFile(EntriesOf(kReport), folder / name);
    };
    const auto result = [&] { platform::ReplaceFileAtomically(folder / "result.txt", "a run\r\n"); };
    struct Case {
        const char* what;
        std::function<void()> first;
        std::function<void()> signalled;
    };
    for (const Case& row : {
             Case{"a chart, then a result file's write", [&] { chart("first.png"); }, result},
             Case{"a result file's write, then a chart", result, [&] { chart("second.svg"); }},
         }) {
        SCOPED_TRACE(row.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        int stalled[2];
        ASSERT_EQ(::pipe(stalled), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::signal(SIGTERM, SIG_DFL);
            stalledSignal = stalled[1];
            row.first();
            stallNextSync = true;
            row.signalled();
            ::_exit(1);
        }
        ::close(stalled[1]);
        char byte = 0;
        ASSERT_EQ(::read(stalled[0], &byte, 1), 1) << "the second write reached its sync";
        ::close(stalled[0]);
        ::kill(child, SIGTERM);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path().filename();
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace charts_test
