#include "platform/AtomicFile.h"
#include "platform/FileReader.h"

#include "platform/FileError.h"
#include "platform/FileLock.h"
#include "platform/PendingTemporaryFile.h"
#include "platform/ProcessIdentity.h"
#include "platform/SideFileNames.h"
#include "tests/platform/ChildProcess.h"
#include "tests/platform/FaultyFileCalls.h"
#include "tests/platform/SwappedAfterTheCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace platform_test {
namespace {

namespace fs = std::filesystem;

// The user and group id of "nobody", for the cases root cannot show.
constexpr uid_t kUnprivileged = 65534;

class AtomicFileTest : public ::testing::Test {
protected:
    AtomicFileTest() { fs::create_directories(folder); }
    ~AtomicFileTest() override
    {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    // Only the target file may be left in the folder: no temporary files.
    std::vector<std::string> FolderContent() const { return Content(folder); }
    static std::vector<std::string> Content(const fs::path& where)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static void Put(const fs::path& where, const std::string& bytes)
    {
        std::ofstream(where, std::ios::binary) << bytes;
    }
    // The text of the FileError that action raises; empty when it raises none.
    static std::string ErrorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const platform::FileError& error) {
            return error.what();
        }
        return "";
    }
    static std::string Message(const char* operation, const fs::path& where, const std::string& reason)
    {
        return std::string(operation) + " \"" + where.string() + "\": " + reason;
    }
    static mode_t Kind(const fs::path& where)
    {
        struct stat status {};
        return ::lstat(where.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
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
    FaultyFileCalls failSecondWrite;
    failSecondWrite.write = [&](int fd, const char* data, std::size_t size) -> ssize_t {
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
    FaultyFileCalls oneByteAtATime;
    oneByteAtATime.write = [](int fd, const char* data, std::size_t) { return ::write(fd, data, 1); };
    platform::ReplaceFileAtomically(file, std::string("a\0b\r\n", 5), oneByteAtATime);
    EXPECT_EQ(platform::ReadWholeFile(file), std::string("a\0b\r\n", 5));
}

TEST_F(AtomicFileTest, AMissingFolderOrFileIsAnError)
{
    EXPECT_THROW(platform::ReplaceFileAtomically(folder / "no-such-folder" / "x.txt", "x"), std::system_error);
    EXPECT_THROW(platform::ReadWholeFile(folder / "absent.txt"), std::system_error);
}

// Every call of a replacement that can fail, failed once: the old file (or
// none) stays, no temporary file is left, and the error names the operation
// and the file. Only a failed folder sync comes after the rename.
TEST_F(AtomicFileTest, EachFailingCallOfAReplacementKeepsTheOldFileAndIsNamed)
{
    struct Case {
        FileCall call;
        int error;
        const char* operation;
        bool replaced;
    };
    for (const Case& row : {
             Case{FileCall::OpenFolder, EACCES, "Cannot write", false},
             Case{FileCall::Create, ENOSPC, "Cannot write", false},
             Case{FileCall::Duplicate, EMFILE, "Cannot write", false},
             Case{FileCall::ChangeOwner, EIO, "Cannot write", false},
             Case{FileCall::ChangeMode, EPERM, "Cannot write", false},
             Case{FileCall::Write, EIO, "Cannot write", false},
             Case{FileCall::Sync, EIO, "Cannot sync", false},
             Case{FileCall::Close, EIO, "Cannot write", false},
             Case{FileCall::Rename, EXDEV, "Cannot replace", false},
             Case{FileCall::SyncFolder, EIO, "Cannot sync the folder of", true},
         }) {
        for (const bool existed : {true, false}) {
            SCOPED_TRACE(std::string(row.operation) + " / " + std::strerror(row.error) +
                         (existed ? ", file present" : ", no file"));
            fs::remove(file);
            if (existed)
                Put(file, "old\r\n");
            FaultyFileCalls calls(row.call, row.error);
            // Mode and owner are set on a replaced file only.
            const bool modeIsSet = existed || (row.call != FileCall::ChangeMode && row.call != FileCall::ChangeOwner);
            const std::string error = ErrorOf([&] { platform::ReplaceFileAtomically(file, "new\r\n", calls); });
            EXPECT_EQ(error, modeIsSet ? Message(row.operation, file, std::strerror(row.error)) : "");
            if (row.replaced || !modeIsSet) {
                EXPECT_EQ(platform::ReadWholeFile(file), "new\r\n");
            } else if (existed) {
                EXPECT_EQ(platform::ReadWholeFile(file), "old\r\n");
            }
            const bool present = existed || row.replaced || !modeIsSet;
            EXPECT_EQ(FolderContent(), present ? std::vector<std::string>{"result.txt"} : std::vector<std::string>{});
        }
    }
}

// Content produced piece by piece may hold runs of zeros, which stay holes,
// also at the end of the file; a failing call there keeps the old file.
TEST_F(AtomicFileTest, ZerosOfAProducedContentAreHolesAndFailuresAreNamed)
{
    constexpr off_t kRun = off_t{1} << 24;
    const auto produce = [](platform::ReplacementContent& content) {
        content.Append("head");
        content.AppendZeros(kRun);
        content.Append("middle");
        content.AppendZeros(kRun);
    };
    platform::ReplaceFileAtomically(file, produce);
    struct stat written {};
    ASSERT_EQ(::stat(file.c_str(), &written), 0);
    EXPECT_EQ(written.st_size, 2 * kRun + 10);
    EXPECT_LT(written.st_blocks * 512, kRun) << "the zeros take no blocks";
    const std::string content = platform::ReadWholeFile(file);
    EXPECT_EQ(content, "head" + std::string(kRun, '\0') + "middle" + std::string(kRun, '\0'));
    for (const FileCall call : {FileCall::Seek, FileCall::Truncate}) {
        Put(file, "old\r\n");
        FaultyFileCalls calls(call, EIO);
        EXPECT_EQ(ErrorOf([&] { platform::ReplaceFileAtomically(file, produce, calls); }),
                  Message("Cannot write", file, std::strerror(EIO)));
        EXPECT_EQ(platform::ReadWholeFile(file), "old\r\n");
        EXPECT_EQ(FolderContent(), std::vector<std::string>{"result.txt"});
    }
    // Reading over the holes fails as a read.
    platform::ReplaceFileAtomically(file, produce);
    FaultyFileCalls seekFails(FileCall::Seek, EIO);
    EXPECT_EQ(ErrorOf([&] { platform::ReadWholeFile(file, seekFails); }),
              Message("Cannot read", file, std::strerror(EIO)));
}

TEST_F(AtomicFileTest, EachFailingCallOfAReadOrALockIsNamed)
{
    Put(file, "content\r\n");
    struct Case {
        FileCall call;
        int error;
        const char* operation;
        std::function<void(platform::FileCalls&)> action;
    };
    const auto read = [&](platform::FileCalls& calls) { platform::ReadWholeFile(file, calls); };
    const auto lock = [&](platform::FileCalls& calls) { platform::ExclusiveFileLock taken(file, calls); };
    for (const Case& row : {
             Case{FileCall::Open, EACCES, "Cannot read", read},
             Case{FileCall::Read, EIO, "Cannot read", read},
             Case{FileCall::OpenFolder, ENOENT, "Cannot write", lock},
             Case{FileCall::Create, ENOSPC, "Cannot write", lock},
             Case{FileCall::Lock, ENOLCK, "Cannot lock", lock},
         }) {
        FaultyFileCalls calls(row.call, row.error);
        EXPECT_EQ(ErrorOf([&] { row.action(calls); }), Message(row.operation, file, std::strerror(row.error)));
    }
    EXPECT_EQ(platform::ReadWholeFile(file), "content\r\n");
}

// A name that leads through symbolic links replaces the file at their end,
// in that file's folder; every link stays as it was.
TEST_F(AtomicFileTest, LinksAreFollowedToTheFileTheyNameAndStay)
{
    struct Link {
        std::string name;
        std::string destination; // as written into the link; "@" stands for the folder
    };
    struct Case {
        const char* what;
        std::vector<Link> links; // the first is the name written to
        bool targetExists;
    };
    const std::string at = folder.string();
    for (const Case& row : {
             Case{"relative link", {{"result.txt", "data/target.txt"}}, true},
             Case{"absolute link", {{"result.txt", "@/data/target.txt"}}, true},
             Case{"chain of links", {{"result.txt", "hop.txt"}, {"hop.txt", "./data/../data/target.txt"}}, true},
             Case{"link through a linked folder", {{"result.txt", "linked/target.txt"}, {"linked", "data"}}, true},
             Case{"dangling link", {{"result.txt", "data/target.txt"}}, false},
         }) {
        SCOPED_TRACE(row.what);
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        const fs::path target = folder / "data" / "target.txt";
        if (row.targetExists)
            Put(target, "old\r\n");
        std::vector<std::string> expectedTop = {"data"};
        std::vector<std::string> written;
        for (const Link& link : row.links) {
            std::string destination = link.destination;
            if (destination.starts_with("@"))
                destination = at + destination.substr(1);
            fs::create_symlink(destination, folder / link.name);
            expectedTop.push_back(link.name);
            written.push_back(destination);
        }
        std::sort(expectedTop.begin(), expectedTop.end());

        platform::ReplaceFileAtomically(folder / row.links.front().name, "new\r\n");

        EXPECT_EQ(platform::ReadWholeFile(target), "new\r\n");
        EXPECT_EQ(Content(folder / "data"), std::vector<std::string>{"target.txt"});
        EXPECT_EQ(FolderContent(), expectedTop);
        for (std::size_t i = 0; i < row.links.size(); ++i) {
            ASSERT_TRUE(fs::is_symlink(folder / row.links[i].name)) << row.links[i].name;
            EXPECT_EQ(fs::read_symlink(folder / row.links[i].name).string(), written[i]);
        }
    }
}

// POSIX has no atomic replacement that keeps a hard link: the name written
// gets the new content and the other names keep the old, rather than a
// write in place that a kill or a full disk could tear.
TEST_F(AtomicFileTest, AHardLinkedFileIsReplacedUnderTheNameWrittenOnly)
{
    Put(file, "old\r\n");
    fs::create_hard_link(file, folder / "other-name.txt");
    platform::ReplaceFileAtomically(file, "new\r\n");
    EXPECT_EQ(platform::ReadWholeFile(file), "new\r\n");
    EXPECT_EQ(platform::ReadWholeFile(folder / "other-name.txt"), "old\r\n");
    EXPECT_EQ(fs::hard_link_count(file), 1U);
    EXPECT_EQ(FolderContent(), (std::vector<std::string>{"other-name.txt", "result.txt"}));
}

// What is not a regular file is never replaced by one, nor read; a FIFO
// without a writer does not block the read (the test would hang).
TEST_F(AtomicFileTest, NothingButARegularFileIsReplacedOrRead)
{
    const fs::path socketPath = folder / "socket";
    struct Case {
        const char* what;
        std::function<fs::path()> make;
        const char* replaceReason;
        const char* saveReason; // null: saved in place
    };
    const auto bindSocket = [&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        return socketPath;
    };
    for (const Case& row : {
             Case{"folder", [&] { fs::create_directory(folder / "dir"); return folder / "dir"; },
                  "Is a directory", "Is a directory"},
             Case{"FIFO", [&] { ::mkfifo((folder / "fifo").c_str(), 0600); return folder / "fifo"; },
                  platform::kNotARegularFile, nullptr},
             Case{"link to a character device", [&] { fs::create_symlink("/dev/null", folder / "null"); return folder / "null"; },
                  platform::kNotARegularFile, nullptr},
             Case{"socket", bindSocket, platform::kNotARegularFile, platform::kNotAFileForAReport},
         }) {
        SCOPED_TRACE(row.what);
        const fs::path name = row.make();
        const mode_t kind = Kind(name);
        EXPECT_EQ(ErrorOf([&] { platform::ReplaceFileAtomically(name, "new\r\n"); }),
                  Message("Cannot write", name, row.replaceReason));
        EXPECT_EQ(ErrorOf([&] { platform::ReadWholeFile(name); }), Message("Cannot read", name, row.replaceReason));
        if (row.saveReason != nullptr) {
            EXPECT_EQ(ErrorOf([&] { platform::SaveFile(name, "new\r\n"); }),
                      Message("Cannot write", name, row.saveReason));
            EXPECT_EQ(ErrorOf([&] { platform::CheckSavable(name); }), Message("Cannot write", name, row.saveReason))
                << "the check refuses as the save does";
        }
        EXPECT_EQ(Kind(name), kind);
        EXPECT_EQ(Kind("/dev/null"), static_cast<mode_t>(S_IFCHR));
    }
}

// What takes a regular file's place between the reader's check and its open
// is refused from the opened descriptor; a FIFO does not block the open.
TEST_F(AtomicFileTest, WhatTakesTheFilesPlaceAfterTheCheckIsNotRead)
{
    struct Case {
        const char* what;
        std::function<void(const char* path)> swap;
        mode_t kind;
        const char* reason;
    };
    for (const Case& row : {
             Case{"FIFO", PutFifo, S_IFIFO, platform::kNotARegularFile},
             Case{"folder", [](const char* path) { ::unlink(path); ::mkdir(path, 0700); }, S_IFDIR, "Is a directory"},
         }) {
        SCOPED_TRACE(row.what);
        Put(file, "content\r\n");
        SwappedAfterTheCheck calls(row.swap);
        try {
            platform::ReadWholeFile(file, calls);
            ADD_FAILURE() << "read";
        } catch (const platform::FileKindError& error) {
            EXPECT_EQ(error.what(), Message("Cannot read", file, row.reason));
        }
        EXPECT_EQ(Kind(file), row.kind) << "the swap happened";
        fs::remove(file);
    }
}

// A report saved into a FIFO or a character device is written into it, as a
// shell redirection would; /proc/self/fd/N of a pipe is what /dev/stdout is
// when standard output is a pipe.
TEST_F(AtomicFileTest, ASavedReportGoesIntoAFifoOrADeviceInPlace)
{
    const std::string report = "StrIComp_RTL\t4\tPassed\r\n";
    struct Case {
        const char* what;
        std::function<fs::path()> make;
        bool fifo;
    };
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipeEnds), 0);
    for (const Case& row : {
             Case{"FIFO", [&] { ::mkfifo((folder / "fifo").c_str(), 0600); return folder / "fifo"; }, true},
             Case{"link to a FIFO", [&] { fs::create_symlink("fifo", folder / "to-fifo"); return folder / "to-fifo"; }, true},
             Case{"pipe by descriptor", [&] { return fs::path("/proc/self/fd/" + std::to_string(pipeEnds[1])); }, false},
             Case{"character device", [] { return fs::path("/dev/null"); }, false},
         }) {
        SCOPED_TRACE(row.what);
        const fs::path name = row.make();
        std::string received;
        std::thread reader;
        if (row.fifo) {
            reader = std::thread([&] {
                std::ifstream stream(name, std::ios::binary);
                received.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
            });
        }
        platform::SaveFile(name, report);
        if (reader.joinable())
            reader.join();
        if (row.fifo) {
            EXPECT_EQ(received, report);
            EXPECT_EQ(Kind(folder / "fifo"), static_cast<mode_t>(S_IFIFO));
        }
    }
    char buffer[256] = {};
    EXPECT_EQ(::read(pipeEnds[0], buffer, sizeof buffer), static_cast<ssize_t>(report.size()));
    EXPECT_EQ(std::string(buffer), report);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    EXPECT_EQ(Kind("/dev/null"), static_cast<mode_t>(S_IFCHR));
    EXPECT_EQ(FolderContent(), (std::vector<std::string>{"fifo", "to-fifo"}));
}

// A name for one of this process's own descriptors (standard output
// redirected to a file is the common case) is written through it at its
// offset, as the stream itself would write: the file is not replaced, and
// what it held and what the descriptor wrote before stay.
TEST_F(AtomicFileTest, ASavedReportToAnOwnDescriptorGoesThroughItInPlace)
{
    const std::string report = "StrIComp_RTL\t4\tPassed\r\n";
    struct Case {
        const char* what;
        int flags; // how the descriptor was opened, as by ">" or ">>"
        std::function<fs::path(int fd)> name;
    };
    const std::string self = std::to_string(::getpid());
    for (const Case& row : {
             Case{"/proc/self/fd, appending", O_WRONLY | O_APPEND, [](int fd) { return fs::path("/proc/self/fd/" + std::to_string(fd)); }},
             Case{"/dev/fd, at the offset", O_WRONLY, [](int fd) { return fs::path("/dev/fd/" + std::to_string(fd)); }},
             Case{"/proc/PID/fd", O_RDWR, [&](int fd) { return fs::path("/proc/" + self + "/fd/" + std::to_string(fd)); }},
             Case{"link to /proc/self/fd", O_WRONLY | O_APPEND,
                  [&](int fd) {
                      fs::create_symlink("/proc/self/fd/" + std::to_string(fd), folder / "out");
                      return folder / "out";
                  }},
         }) {
        SCOPED_TRACE(row.what);
        fs::remove(folder / "out");
        Put(file, "earlier line\r\n");
        const int fd = ::open(file.c_str(), row.flags | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ::lseek(fd, 0, SEEK_END);
        ASSERT_EQ(::write(fd, "printed before\r\n", 16), 16);
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        platform::SaveFile(row.name(fd), report);
        ASSERT_EQ(::write(fd, "printed after\r\n", 15), 15);
        EXPECT_EQ(::close(fd), 0) << "the descriptor stays open";
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
        EXPECT_EQ(platform::ReadWholeFile(file), "earlier line\r\nprinted before\r\n" + report + "printed after\r\n");
    }
    fs::remove(folder / "out");
    const int closed = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(closed, 0);
    ::close(closed);
    const fs::path name = "/proc/self/fd/" + std::to_string(closed);
    EXPECT_EQ(ErrorOf([&] { platform::SaveFile(name, report); }), Message("Cannot write", name, std::strerror(EBADF)));
    EXPECT_EQ(FolderContent(), std::vector<std::string>{"result.txt"});
}

// Side files are named within a bound, so any name the folder accepts works,
// up to NAME_MAX bytes and cut inside a multi-byte character.
TEST_F(AtomicFileTest, NamesUpToTheFileSystemLimitWork)
{
    std::string accented(39, 'a'); // the 40-byte cut falls inside the first two-byte character
    while (accented.size() + 2 <= 255)
        accented += "\xC3\xA9";
    for (const std::string& name : {std::string(250, 'n'), std::string(255, 'n'), accented}) {
        SCOPED_TRACE(name.size());
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path longName = folder / name;
        platform::ReplaceFileAtomically(longName, "first\r\n");
        platform::ReplaceFileAtomically(longName, "second\r\n");
        {
            const platform::ExclusiveFileLock lock(longName);
            EXPECT_EQ(FolderContent(), (std::vector<std::string>{platform::LockFileName(name), name}));
        }
        EXPECT_EQ(platform::ReadWholeFile(longName), "second\r\n");
        EXPECT_EQ(FolderContent(), (std::vector<std::string>{name}));
        EXPECT_LE(platform::TemporaryFileName(name, {4194304, ~std::uint64_t{0}}, ~0U).size(),
                  platform::kMaximumSideFileName);
    }
}

// A temporary file's writer holds a lock on it until the rename, so the next
// write removes this file's leftovers that nobody holds, whatever process
// id their names carry, and keeps one a writer holds (even a stopped one),
// though the id in its name means another process here: one from another
// PID namespace. Another file's leftover stays.
TEST_F(AtomicFileTest, TheNextWriteRemovesLeftoversNobodyHolds)
{
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const platform::ProcessIdentity goneIdentity{gone, 1};
    const platform::ProcessIdentity self = platform::CurrentProcess();

    struct Case {
        const char* what;
        std::string name;
        bool held;
        bool removed;
    };
    const std::vector<Case> rows = {
        {"a gone process's", platform::TemporaryFileName("result.txt", goneIdentity, 1), false, true},
        {"one named after this process", platform::TemporaryFileName("result.txt", self, 999), false, true},
        {"one held by a writer whose id means nobody here", platform::TemporaryFileName("result.txt", goneIdentity, 2),
         true, false},
        {"another file's", platform::TemporaryFileName("other.txt", goneIdentity, 1), false, false},
    };
    Put(file, "old\r\n");
    for (const Case& row : rows)
        Put(folder / row.name, "partial");
    // The holder is a child, stopped while it holds, as a writer in another
    // namespace (or a stopped one) would be: a lock of this process would
    // not exclude this process.
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        for (const Case& row : rows)
            if (row.held) {
                const int fd = ::open((folder / row.name).c_str(), O_RDONLY);
                if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                    ::_exit(1);
            }
        ::write(held[1], "h", 1);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    ::close(held[1]);
    char byte = 0;
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    ::close(held[0]);
    platform::ReplaceFileAtomically(file, "new\r\n");
    for (const Case& row : rows)
        EXPECT_EQ(fs::exists(folder / row.name), !row.removed) << row.what;
    EXPECT_EQ(platform::ReadWholeFile(file), "new\r\n");
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    platform::ReplaceFileAtomically(file, "next\r\n");
    for (const Case& row : rows)
        EXPECT_EQ(fs::exists(folder / row.name), row.name.starts_with(".other.txt")) << row.what << ", released";
}

// Two instances in PID namespaces of their own (two containers sharing a
// folder) see the same process ids and other start times: each must keep
// its hands off the temporary file the other is writing.
TEST_F(AtomicFileTest, WritersInTwoPidNamespacesKeepEachOthersTemporaryFiles)
{
    const std::string unshare = "unshare --pid --fork --mount-proc ";
    if (std::system((unshare + "true >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "unshare --pid --fork --mount-proc is not allowed here";
    const fs::path same = folder / "same.json";
    const std::string writer = unshare + DOVI_REPLACE_LOOP + " " + same.string() + " 300";
    std::vector<pid_t> writers;
    for (int i = 0; i < 2; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", writer.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        writers.push_back(child);
    }
    for (const pid_t child : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(FolderContent(), std::vector<std::string>{"same.json"});
}

// A process ended by SIGINT, SIGTERM or SIGHUP in the middle of a write
// leaves no temporary file; SIGKILL cannot be caught, and the next write
// removes what it left.
TEST_F(AtomicFileTest, SignalsInsideAWriteLeaveNoTemporaryFile)
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signalNumber));
        Put(file, "old\r\n");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // Started as from a shell: the three signals at their default action.
            for (const int each : {SIGINT, SIGTERM, SIGHUP})
                if (struct sigaction current {}; ::sigaction(each, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
                    ::signal(each, SIG_DFL);
            FaultyFileCalls stallHalfWay;
            stallHalfWay.write = [&](int fd, const char* data, std::size_t size) -> ssize_t {
                const ssize_t written = ::write(fd, data, size / 2);
                ::write(ready[1], "w", 1);
                for (;;)
                    ::pause();
                return written;
            };
            platform::ReplaceFileAtomically(file, std::string(1 << 16, 'x'), stallHalfWay);
            ::_exit(1);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(FolderContent().size(), 2U) << "a temporary file is pending";
        ::kill(child, signalNumber);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
        EXPECT_EQ(platform::ReadWholeFile(file), "old\r\n");
        if (signalNumber == SIGKILL) {
            EXPECT_EQ(FolderContent().size(), 2U);
            platform::ReplaceFileAtomically(file, "next\r\n");
        }
        EXPECT_EQ(FolderContent(), std::vector<std::string>{"result.txt"});
    }
}

// The signal handler's storage is fixed: a write beyond it is refused, not
// left uncovered, and the file is named.
TEST_F(AtomicFileTest, AWriteBeyondWhatTheSignalHandlerCoversIsRefused)
{
    Put(file, "old\r\n");
    {
        std::vector<std::unique_ptr<platform::PendingTemporaryFile>> others;
        for (int i = 0; i < platform::PendingTemporaryFile::kMostPending; ++i)
            others.push_back(std::make_unique<platform::PendingTemporaryFile>(-1, "absent-" + std::to_string(i)));
        EXPECT_EQ(ErrorOf([&] { platform::ReplaceFileAtomically(file, "new\r\n"); }),
                  Message("Cannot write", file,
                          "Too many files are being written at once: " + std::string(std::strerror(EMFILE))));
        EXPECT_EQ(platform::ReadWholeFile(file), "old\r\n");
    }
    platform::ReplaceFileAtomically(file, "new\r\n");
    EXPECT_EQ(platform::ReadWholeFile(file), "new\r\n");
    EXPECT_EQ(FolderContent(), std::vector<std::string>{"result.txt"});
}

// An existing file this process could not open for writing is not replaced,
// though its folder would allow the rename; root keeps its rights. The
// unprivileged cases run as "nobody" in a child when the test runs as root.
TEST_F(AtomicFileTest, WriteProtectionIsRespected)
{
    struct Case {
        const char* what;
        bool asRoot;
        bool fileExists;
        fs::perms fileMode;
        fs::perms folderMode;
        std::string expectedError; // "F" and "D" stand for the file and its folder
    };
    using fs::perms;
    const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
    const perms readWrite = readOnly | perms::owner_write;
    const perms openFolder = perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                             perms::others_exec;
    const perms closedFolder = openFolder & ~perms::owner_write;
    const bool root = ::geteuid() == 0;
    for (const Case& row : {
             Case{"root writes a read-only file", true, true, readOnly, openFolder, ""},
             Case{"read-only file", false, true, readOnly, openFolder, "Cannot write \"F\": Permission denied"},
             Case{"writable file in a read-only folder", false, true, readWrite, closedFolder,
                  "Cannot write \"F\": Its folder \"D\" is not writable"},
             Case{"new file in a read-only folder", false, false, readWrite, closedFolder,
                  "Cannot write \"F\": Its folder \"D\" is not writable"},
             Case{"writable file", false, true, readWrite, openFolder, ""},
         }) {
        SCOPED_TRACE(row.what);
        if (row.asRoot && !root)
            continue;
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (row.fileExists)
            Put(file, "old\r\n");
        std::string expected = row.expectedError;
        if (const auto at = expected.find("\"F\""); at != std::string::npos)
            expected.replace(at, 3, "\"" + file.string() + "\"");
        if (const auto at = expected.find("\"D\""); at != std::string::npos)
            expected.replace(at, 3, "\"" + folder.string() + "\"");
        const auto attempt = [&] {
            if (row.fileExists)
                fs::permissions(file, row.fileMode);
            fs::permissions(folder, row.folderMode);
            // The check ahead of a write refuses exactly what the write refuses.
            const std::string checked = ErrorOf([&] { platform::CheckReplaceable(file); });
            const std::string written = ErrorOf([&] { platform::ReplaceFileAtomically(file, "new\r\n"); });
            return checked == written ? written : "checked: " + checked + "; written: " + written;
        };
        std::string error;
        if (row.asRoot || !root) {
            error = attempt();
        } else {
            error = RunInChild([&] {
                if (row.fileExists && ::chown(file.c_str(), kUnprivileged, kUnprivileged) != 0)
                    return std::string("error: chown");
                if (::chown(folder.c_str(), kUnprivileged, kUnprivileged) != 0 || ::setgid(kUnprivileged) != 0 ||
                    ::setuid(kUnprivileged) != 0)
                    return std::string("error: cannot become nobody");
                return attempt();
            });
        }
        fs::permissions(folder, perms::owner_all, fs::perm_options::add);
        EXPECT_EQ(error, expected);
        if (row.fileExists) {
            EXPECT_EQ(platform::ReadWholeFile(file), expected.empty() ? "new\r\n" : "old\r\n");
            EXPECT_EQ(fs::status(file).permissions(), row.fileMode);
        }
        EXPECT_EQ(FolderContent().size(), row.fileExists || expected.empty() ? 1U : 0U);
    }
}

// What the checks ahead of a write refuse, for a replacement and for a saved
// report, which goes into a FIFO, a device or an own descriptor in place.
TEST_F(AtomicFileTest, TheChecksAheadOfAWriteRefuseWhereItCannotGo)
{
    struct Case {
        const char* what;
        std::function<fs::path()> make;
        std::string replaceError; // "F" and "D" stand for the file and its folder
        std::string saveError;
    };
    const std::string missing = "Cannot write \"F\": Its folder \"D\" does not exist";
    for (const Case& row : {
             Case{"new file", [&] { return file; }, "", ""},
             Case{"missing folder", [&] { return folder / "absent" / "x.txt"; }, missing, missing},
             Case{"a file where the folder should be",
                  [&] { Put(folder / "plain", "x"); return folder / "plain" / "x.txt"; },
                  "Cannot write \"F\": Not a directory", "Cannot write \"F\": Not a directory"},
             Case{"folder", [&] { return folder; }, "Cannot write \"F\": Is a directory",
                  "Cannot write \"F\": Is a directory"},
             Case{"FIFO", [&] { ::mkfifo((folder / "fifo").c_str(), 0600); return folder / "fifo"; },
                  "Cannot write \"F\": Not a regular file", ""},
             Case{"own descriptor", [] { return fs::path("/dev/stderr"); }, "Cannot write \"F\": Not a regular file", ""},
         }) {
        SCOPED_TRACE(row.what);
        const fs::path where = row.make();
        std::string expected[] = {row.replaceError, row.saveError};
        for (std::string& text : expected) {
            if (const auto at = text.find("\"F\""); at != std::string::npos)
                text.replace(at, 3, "\"" + where.string() + "\"");
            if (const auto at = text.find("\"D\""); at != std::string::npos)
                text.replace(at, 3, "\"" + where.parent_path().string() + "\"");
        }
        EXPECT_EQ(ErrorOf([&] { platform::CheckReplaceable(where); }), expected[0]);
        EXPECT_EQ(ErrorOf([&] { platform::CheckSavable(where); }), expected[1]);
    }
    EXPECT_EQ(FolderContent(), (std::vector<std::string>{"fifo", "plain"})) << "the checks create nothing";
}

// A replaced file keeps its owner and group where the writer may give them
// (root); a writer who may not gives the new file its own, and the write
// still succeeds, as other tools do.
TEST_F(AtomicFileTest, AReplacedFileKeepsItsOwnerAndGroupWhereTheWriterMayGiveThem)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
        bool asNobody;
        uid_t expectedOwner;
        gid_t expectedGroup;
    };
    for (const Case& row : {
             Case{"root keeps another user's owner and group", kUnprivileged, kUnprivileged, false, kUnprivileged,
                  kUnprivileged},
             Case{"root keeps another group", 0, kUnprivileged, false, 0, kUnprivileged},
             Case{"a writer who may not give them", 0, 0, true, kUnprivileged, kUnprivileged},
         }) {
        SCOPED_TRACE(row.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        Put(file, "old\r\n");
        ASSERT_EQ(::chown(file.c_str(), row.owner, row.group), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0646), 0);
        std::string error;
        if (row.asNobody) {
            error = RunInChild([&] {
                if (::chown(folder.c_str(), kUnprivileged, kUnprivileged) != 0 || ::setgid(kUnprivileged) != 0 ||
                    ::setuid(kUnprivileged) != 0)
                    return std::string("error: cannot become nobody");
                return ErrorOf([&] { platform::ReplaceFileAtomically(file, "new\r\n"); });
            });
        } else {
            error = ErrorOf([&] { platform::ReplaceFileAtomically(file, "new\r\n"); });
        }
        EXPECT_EQ(error, "");
        EXPECT_EQ(platform::ReadWholeFile(file), "new\r\n");
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, row.expectedOwner);
        EXPECT_EQ(status.st_gid, row.expectedGroup);
        EXPECT_EQ(status.st_mode & 07777, 0646U);
    }
    // A refusal other than EPERM is an error like any other (see the table
    // of failing calls); EPERM itself is passed over.
    FaultyFileCalls refused(FileCall::ChangeOwner, EPERM);
    platform::ReplaceFileAtomically(file, "again\r\n", refused);
    EXPECT_EQ(platform::ReadWholeFile(file), "again\r\n");
}

// A full disk and a read-only file system, on a small tmpfs mounted in a
// mount namespace of a child's own, so nothing stays mounted.
TEST_F(AtomicFileTest, AFullDiskOrAReadOnlyFileSystemKeepsTheOldFile)
{
    const std::string outcome = RunInChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            return std::string("skip: cannot mount a tmpfs here: ") + std::strerror(errno);
        std::string report;
        const auto record = [&](const char* what, const std::string& text) { report += std::string(what) + "=" + text + "\n"; };
        Put(file, "old\r\n");
        record("full", ErrorOf([&] { platform::ReplaceFileAtomically(file, std::string(256 * 1024, 'x')); }));
        record("full content", platform::ReadWholeFile(file));
        record("full entries", std::to_string(FolderContent().size()));
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string("error: remount read-only: ") + std::strerror(errno);
        record("read-only", ErrorOf([&] { platform::ReplaceFileAtomically(file, "new\r\n"); }));
        record("read-only new", ErrorOf([&] { platform::ReplaceFileAtomically(folder / "new.txt", "new\r\n"); }));
        record("read-only content", platform::ReadWholeFile(file));
        return report;
    });
    if (outcome.starts_with("skip: "))
        GTEST_SKIP() << outcome.substr(6);
    EXPECT_EQ(outcome, "full=" + Message("Cannot write", file, "No space left on device") +
                           "\nfull content=old\r\n\nfull entries=1\n"
                           "read-only=" + Message("Cannot write", file, "Read-only file system") +
                           "\nread-only new=" + Message("Cannot write", folder / "new.txt", "Read-only file system") +
                           "\nread-only content=old\r\n\n");
}

} // namespace
} // namespace platform_test
