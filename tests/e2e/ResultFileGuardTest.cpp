// What guards the result files in a console run: a run whose result file
// cannot be written stops before its first entry, and a deletion that waits
// for another instance's lock says so and still ends at Ctrl-C.

#include "platform/FileLock.h"
#include "report/ResultFileNames.h"
#include "sysinfo/MachineTag.h"
#include "sysinfo/TamborelCPUID.h"
#include "sysinfo/VersionInfo.h"
#include "tests/e2e/ProgramProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e_test {
namespace {

namespace fs = std::filesystem;

class ResultFileGuardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sysinfo::InitializeTamborelCPUID();
        names = report::ComposeResultFileNames(sysinfo::ProgramVersionText(DOVI_PROGRAM_FILE), sysinfo::MachineTag());
    }
    ResultFileGuardTest()
        : folder(fs::temp_directory_path() / ("dovi-result-guard-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::create_directories(folder);
    }
    ~ResultFileGuardTest() override { fs::remove_all(folder); }

    inline static report::ResultFileNames names;
    fs::path folder;
};

// The same error the write would give at the end, before any entry runs.
TEST_F(ResultFileGuardTest, ARunWhoseResultFileCannotBeWrittenStopsBeforeItsFirstEntry)
{
    struct Case {
        const char* what;
        const char* argument;
        std::function<void(const fs::path& file)> make;
        std::string reason;
    };
    for (const Case& row : {
             Case{"Validate All, a folder in the file's place", "-v", [](const fs::path& file) { fs::create_directory(file); },
                  "Cannot read \"" + names.validation + "\": Is a directory"},
             Case{"Benchmark All, a link into a folder that is gone", "-b",
                  [](const fs::path& file) { fs::create_symlink("gone/runs.txt", file); },
                  "Cannot write \"" + names.benchmark + "\": No such file or directory"},
         }) {
        SCOPED_TRACE(row.what);
        const fs::path file = folder / (std::string(row.argument) == "-v" ? names.validation : names.benchmark);
        fs::remove_all(file);
        row.make(file);
        const ProgramRun run = RunProgram(folder, {row.argument});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(row.reason), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("entry 1/"), std::string::npos) << run.err;
    }
}

// -c waits for the lock of a result file that another instance holds,
// says so on standard error, and Ctrl-C then ends it by the signal,
// leaving the files and nothing beside them.
TEST_F(ResultFileGuardTest, CleaningWaitsForAnotherInstanceSaysSoAndEndsAtCtrlC)
{
    std::ofstream(folder / names.validation, std::ios::binary) << "old run\r\n";
    int release[2];
    int held[2];
    ASSERT_EQ(::pipe(release), 0);
    ASSERT_EQ(::pipe(held), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        {
            const platform::ExclusiveFileLock lock(folder / names.validation);
            ::write(held[1], "h", 1);
            char byte = 0;
            ::read(release[0], &byte, 1);
        }
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    const ProgramRun run = RunProgramAndSignal(folder, {"-c"}, "another instance is writing it", SIGINT);
    ::write(release[1], "r", 1);
    ::waitpid(holder, nullptr, 0);
    for (const int fd : {release[0], release[1], held[0], held[1]})
        ::close(fd);
    EXPECT_EQ(run.status, 128 + SIGINT) << run.err;
    EXPECT_EQ(run.err, "Waiting for \"" + names.validation + "\": another instance is writing it\n");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() != ".log")
            left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{names.validation});
}

} // namespace
} // namespace e2e_test
