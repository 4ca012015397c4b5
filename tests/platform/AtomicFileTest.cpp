#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace platform_test {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    AtomicFileTest() { fs::create_directories(folder); }
    ~AtomicFileTest() override { fs::remove_all(folder); }

    // Only the target file may be left in the folder: no temporary files.
    std::vector<std::string> FolderContent() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder = fs::temp_directory_path() / ("atomic-file-" + std::to_string(::getpid()));
    fs::path file = folder / "result.txt";
};

TEST_F(AtomicFileTest, ReplacesTheWholeContent)
{
    platform::ReplaceFileAtomically(file, "first version, rather long\r\n");
    platform::ReplaceFileAtomically(file, "second\r\n");
    EXPECT_EQ(platform::ReadWholeFile(file), "second\r\n");
    EXPECT_EQ(FolderContent(), std::vector<std::string>{"result.txt"});
}

TEST_F(AtomicFileTest, AWriteThatFailsHalfWayKeepsTheOldFile)
{
    platform::ReplaceFileAtomically(file, "old\r\n");
    int calls = 0;
    const platform::WriteFunction failSecondWrite = [&](int fd, const char* data, std::size_t size) -> ssize_t {
        if (++calls == 2) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size / 2 + 1);
    };
    EXPECT_THROW(platform::ReplaceFileAtomically(file, std::string(1000, 'x'), failSecondWrite), std::system_error);
    EXPECT_EQ(platform::ReadWholeFile(file), "old\r\n");
    EXPECT_EQ(FolderContent(), std::vector<std::string>{"result.txt"});
}

TEST_F(AtomicFileTest, ShortWritesAreContinued)
{
    const platform::WriteFunction oneByteAtATime = [](int fd, const char* data, std::size_t) {
        return ::write(fd, data, 1);
    };
    platform::ReplaceFileAtomically(file, std::string("a\0b\r\n", 5), oneByteAtATime);
    EXPECT_EQ(platform::ReadWholeFile(file), std::string("a\0b\r\n", 5));
}

TEST_F(AtomicFileTest, AMissingFolderOrFileIsAnError)
{
    EXPECT_THROW(platform::ReplaceFileAtomically(folder / "no-such-folder" / "x.txt", "x"), std::system_error);
    EXPECT_THROW(platform::ReadWholeFile(folder / "absent.txt"), std::system_error);
}

} // namespace
} // namespace platform_test
