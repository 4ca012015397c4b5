#include "platform/FileLock.h"

#include "platform/SideFileNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform_test {
namespace {

namespace fs = std::filesystem;

class FileLockTest : public ::testing::Test {
protected:
    FileLockTest() { fs::create_directories(folder); }
    ~FileLockTest() override { fs::remove_all(folder); }

    std::vector<std::string> FolderContent() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A child that holds the file's lock until a byte arrives on release,
    // and has said so on the returned pipe's end first.
    pid_t StartHolder(int release)
    {
        int held[2];
        if (::pipe(held) != 0)
            return -1;
        const pid_t holder = ::fork();
        if (holder == 0) {
            {
                const platform::ExclusiveFileLock lock(file);
                ::write(held[1], "h", 1);
                char byte = 0;
                ::read(release, &byte, 1);
            }
            ::_exit(0);
        }
        ::close(held[1]);
        char byte = 0;
        const bool holding = ::read(held[0], &byte, 1) == 1;
        ::close(held[0]);
        return holding ? holder : -1;
    }

    static int Ended(pid_t child)
    {
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    fs::path folder = fs::temp_directory_path() / ("file-lock-" + std::to_string(::getpid()));
    fs::path file = folder / "result.txt";
};

// A free lock is taken without a word; one another process holds is waited
// for, the waiter is told once, and the lock is its own when the holder lets
// go. Nothing stays in the folder.
TEST_F(FileLockTest, AWaitIsToldOnceAndEndsWithTheLock)
{
    int noticesOfFreeLock = 0;
    {
        const platform::ExclusiveFileLock lock(file, platform::SystemFileCalls(), [&] { ++noticesOfFreeLock; });
        EXPECT_EQ(FolderContent(), std::vector<std::string>{platform::LockFileName("result.txt")});
    }
    EXPECT_EQ(noticesOfFreeLock, 0);
    EXPECT_EQ(FolderContent(), std::vector<std::string>{});

    int release[2];
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = StartHolder(release[0]);
    ASSERT_GT(holder, 0);
    int notices = 0;
    {
        // The holder lets go only once this waiter has been told.
        const platform::ExclusiveFileLock lock(file, platform::SystemFileCalls(), [&] {
            ++notices;
            ::write(release[1], "r", 1);
        });
        EXPECT_EQ(Ended(holder), 0);
        EXPECT_EQ(FolderContent(), std::vector<std::string>{platform::LockFileName("result.txt")})
            << "the lock is on the file now under the name";
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(FolderContent(), std::vector<std::string>{});
    ::close(release[0]);
    ::close(release[1]);
}

// Ctrl-C (or a TERM or HUP) ends a process that waits for a lock or holds
// one by the signal itself, and leaves no lock file once the holder is done.
TEST_F(FileLockTest, ASignalWhileWaitingOrHoldingLeavesNothing)
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signalNumber));
        int release[2];
        ASSERT_EQ(::pipe(release), 0);
        const pid_t holder = StartHolder(release[0]);
        ASSERT_GT(holder, 0);
        int told[2];
        ASSERT_EQ(::pipe(told), 0);
        const pid_t waiter = ::fork();
        if (waiter == 0) {
            const platform::ExclusiveFileLock lock(file, platform::SystemFileCalls(),
                                                   [&] { ::write(told[1], "w", 1); });
            ::_exit(1);
        }
        ::close(told[1]);
        char byte = 0;
        ASSERT_EQ(::read(told[0], &byte, 1), 1);
        ::close(told[0]);
        ::kill(waiter, signalNumber);
        const int waiterStatus = Ended(waiter);
        EXPECT_TRUE(WIFSIGNALED(waiterStatus) && WTERMSIG(waiterStatus) == signalNumber) << waiterStatus;
        // The holder, signalled while it holds, removes its lock file.
        ::kill(holder, signalNumber);
        const int holderStatus = Ended(holder);
        EXPECT_TRUE(WIFSIGNALED(holderStatus) && WTERMSIG(holderStatus) == signalNumber) << holderStatus;
        EXPECT_EQ(FolderContent(), std::vector<std::string>{});
        ::close(release[0]);
        ::close(release[1]);
    }
}

} // namespace
} // namespace platform_test
