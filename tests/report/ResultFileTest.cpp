/*
 * Exercises result files on the real file system: the bytes a run adds, what survives when a file
 * call fails, which targets are refused, and how processes take turns at the lock. The fixture
 * gives each test an empty folder, and its Write helper reuses one buffer and one fake header
 * source, so consecutive writes also show what the buffer carries over. Content reads the file
 * anew from disk for comparison with whole expected blocks. Faults come from replaced file calls,
 * and rivals are forked children synchronised through pipes, which leave by _exit so that they
 * never return into gtest.
 */
#include "report/ResultFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/FileLock.h"
#include "platform/FileReader.h"
#include "platform/SideFileNames.h"
#include "tests/platform/ChildProcess.h"
#include "tests/platform/FaultyFileCalls.h"
#include "tests/report/FakeRunHeaderSource.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace report_test {
namespace {

using namespace report;

namespace fs = std::filesystem;

// The header the fake source yields for a validation run. It is fixed text of two lines, each
// ended by CR LF, so whole files can be compared byte for byte.
const std::string kHeaderValidation =
    "[22.12.2026 03:09:41] Running \"DovIZuraVU\" validation version 1.3.1 with compiler settings: \"R- Q- O+\".\r\n"
    "OS: \"Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP\". CPU :\"Intel(R) Pentium(R) M processor 1.60GHz "
    "(GenuineIntel, type 0, family 6, model D, stepping 6), 1600.0 MHz / Intel MMX SSE SSE2\".\r\n";
// Report lines are passed without line ends; the writer adds CR LF to each.
const std::vector<std::string> kLines = {"StrIComp_RTL_Pas_1_a\t0\tPassed", "StrIComp_TAW_IA32_2_b\t4\tFailed"};
// One run as it stands in the file: two header lines, two report lines and a blank line that
// closes the block, five lines in all.
const std::string kBlock = kHeaderValidation + "StrIComp_RTL_Pas_1_a\t0\tPassed\r\nStrIComp_TAW_IA32_2_b\t4\tFailed\r\n\r\n";

class ResultFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder;
        // within one process the tests follow one another and TearDown empties the place.
        folder_ = fs::temp_directory_path() / ("dovi_results_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        file_ = folder_ / "StrIComp_1.3.1_Validation_Dothan.txt";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Replaces the whole content. Binary mode keeps line ends as given, and the temporary stream
    // is closed at the end of the statement, so the bytes are visible to the next reader.
    void Put(const std::string& bytes) const { std::ofstream(file_, std::ios::binary) << bytes; }
    std::string Content() const { return platform::ReadWholeFile(file_); }
    // Entries of the folder: a write leaves nothing beside the file.
    std::size_t EntriesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }
    void Write(const std::vector<std::string>& lines = kLines,
               platform::FileCalls& calls = platform::SystemFileCalls())
    {
        WriteResultFile(buffer_, file_, RunKind::Validation, lines, source_, {}, calls);
    }
    // The text of the FileError that a write raises; empty when it raises none.
    std::string WriteError(platform::FileCalls& calls = platform::SystemFileCalls())
    {
        // Only FileError is turned into text. Another exception type leaves the helper and fails
        // the test, so an empty result means that the write succeeded.
        try {
            Write(kLines, calls);
        } catch (const platform::FileError& error) {
            return error.what();
        }
        return "";
    }

    fs::path folder_;
    fs::path file_;
    ResultFileBuffer buffer_;
    // Its descriptions counter staying at 0 is how tests see that a write was refused before the
    // header was composed; processorFails makes composing the header throw.
    FakeRunHeaderSource source_;
};

TEST_F(ResultFileTest, MissingFileGetsExactlyOneBlock)
{
    Write();
    EXPECT_EQ(Content(), kBlock);
    EXPECT_EQ(buffer_.LastRun(), kBlock);
    EXPECT_EQ(buffer_.FileLines(), 5U);
}

TEST_F(ResultFileTest, EachRunAppendsItsBlockWithCrLfLineEnds)
{
    Write();
    Write();
    const std::string content = Content();
    EXPECT_EQ(content, kBlock + kBlock);
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '\n') {
            EXPECT_EQ(content[i - 1], '\r') << i;
        }
    }
}

TEST_F(ResultFileTest, TheBufferTellsTheLastRunsHeaderAndTheLineItStartsOn)
{
    // Before the first write the buffer holds empty header texts, not those of some default run.
    EXPECT_EQ(buffer_.LastRunHeader(), RunHeaderTexts{});
    // Two header lines and the closing blank line come on top of the report lines: 2 + 3 = 5.
    const auto blockLines = kLines.size() + 3;
    const struct {
        std::string earlier;
        std::size_t line;
    } cases[] = {{"", 1}, {"one\r\ntwo\r\n", 3}, {"no final line end", 2}, {kBlock, 1 + blockLines}};
    for (const auto& row : cases) {
        Put(row.earlier);
        Write();
        EXPECT_EQ(buffer_.LastRunFirstLine(), row.line) << row.earlier;
        EXPECT_EQ(buffer_.LastRunHeader(), RunHeaderNow(RunKind::Validation, source_));
        EXPECT_EQ(ComposeRunHeader(buffer_.LastRunHeader()), ComposeRunHeader(RunKind::Validation, source_));
    }
}

TEST_F(ResultFileTest, EmptyReportStillGetsHeaderAndBlankLine)
{
    // With no report lines the block shrinks to the header and the blank line, which still
    // separates it from the next run.
    Write({});
    EXPECT_EQ(Content(), kHeaderValidation + "\r\n");
}

TEST_F(ResultFileTest, BufferStartsFromTheFileEachTime)
{
    Write();
    // The same buffer has already seen the first block. If it appended to what it remembered
    // instead of reading the file again, that block would reappear here or after the removal
    // below.
    Put("replaced by someone else\r\n");
    Write();
    EXPECT_EQ(Content(), "replaced by someone else\r\n" + kBlock);
    fs::remove(file_);
    Write();
    EXPECT_EQ(Content(), kBlock);
}

TEST_F(ResultFileTest, ForeignBytesSurviveAndAnOpenLastLineIsEnded)
{
    const std::string longLine(1 << 20, 'x');
    // The array holds a NUL and bytes that are not valid UTF-8. It is turned into a string with an
    // explicit length, since construction from a plain pointer would stop at the NUL; the 1 taken
    // off sizeof is the literal's own terminator.
    constexpr char kBinary[] = "nul\0byte\xFF\xFE\xC3(\r\n";
    struct Case {
        std::string earlier;
        std::string separator;
    };
    // The separator is needed only if the last byte ends no line. LF alone and CR alone both count
    // as line ends, and an empty file has no line to close.
    for (const Case& row : {
             Case{"unix line\nsecond\n", ""},
             Case{std::string(kBinary, sizeof kBinary - 1), ""},
             Case{"classic mac\r", ""},
             Case{"no final line end", "\r\n"},
             Case{longLine, "\r\n"},
             Case{"", ""},
         }) {
        Put(row.earlier);
        Write();
        EXPECT_EQ(Content(), row.earlier + row.separator + kBlock) << row.earlier.substr(0, 20);
    }
}

TEST_F(ResultFileTest, WriteFailingHalfWayKeepsThePreviousFile)
{
    Write();
    for (const int error : {ENOSPC, EIO}) {
        bool wroteHalf = false;
        platform_test::FaultyFileCalls failing;
        // The first call really writes half the bytes and returns the short count, which is no
        // error, so the writer must come back for the rest. That second call fails, at a moment
        // when a partial new file exists on disk.
        failing.write = [&](int fd, const char* data, std::size_t size) -> ssize_t {
            if (!wroteHalf) {
                wroteHalf = true;
                return ::write(fd, data, size / 2);
            }
            errno = error;
            return -1;
        };
        EXPECT_THROW(Write(kLines, failing), std::system_error);
        EXPECT_EQ(Content(), kBlock);
        EXPECT_EQ(EntriesInFolder(), 1U) << "no temporary file is left behind";
    }
    platform_test::FaultyFileCalls outOfMemory;
    // An exception from inside a file call must take the same way out as an error code: it arrives
    // as a FileError with the text for ENOMEM, the old file stays and no extra file remains.
    outOfMemory.write = [](int, const char*, std::size_t) -> ssize_t { throw std::bad_alloc(); };
    EXPECT_EQ(WriteError(outOfMemory), "Cannot write \"" + file_.string() + "\": " + std::strerror(ENOMEM));
    EXPECT_EQ(Content(), kBlock);
    EXPECT_EQ(EntriesInFolder(), 1U);
    // A normal write after the failures shows that none of them left a lock or a leftover that
    // blocks the next run.
    Write();
    EXPECT_EQ(Content(), kBlock + kBlock);
}

TEST_F(ResultFileTest, FailingHeaderEndsTheWriteBeforeTheFileIsTouched)
{
    source_.processorFails = true;
    EXPECT_THROW(Write(), std::runtime_error);
    // Composing the header comes before creating the file, so a failure there does not leave an
    // empty result file.
    EXPECT_FALSE(fs::exists(file_));
    Put("earlier\r\n");
    EXPECT_THROW(Write(), std::runtime_error);
    EXPECT_EQ(Content(), "earlier\r\n");
    EXPECT_EQ(EntriesInFolder(), 1U);
}

TEST_F(ResultFileTest, UnreadableFileRaisesAndWritesNothing)
{
    fs::create_directory(file_);
    EXPECT_THROW(Write(), std::system_error);
    EXPECT_TRUE(fs::is_directory(file_));
    // The refusal comes before the header source is asked for anything.
    EXPECT_EQ(source_.descriptions, 0);
}

TEST_F(ResultFileTest, AFileReachedThroughALinkGrowsWhereItLiesAndTheLinkStays)
{
    fs::create_directory(folder_ / "kept");
    const fs::path target = folder_ / "kept" / "all-runs.txt";
    // The link's target is relative and so resolves from the link's own folder. A rename onto the
    // link's path would replace the link itself, hence the checks that it is still a link with
    // unchanged text and that the runs lie in the target.
    fs::create_symlink("kept/all-runs.txt", file_);
    Write();
    Write();
    EXPECT_EQ(platform::ReadWholeFile(target), kBlock + kBlock);
    ASSERT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(fs::read_symlink(file_), "kept/all-runs.txt");
    EXPECT_EQ(EntriesInFolder(), 2U) << "the link and its folder, nothing beside them";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "kept"), fs::directory_iterator()), 1)
        << "nothing beside the target";
}

// A result file is read, added to and replaced, so it must be a regular file
// or a link to one; anything else is refused before the header is composed,
// without blocking on a FIFO, and stays what it was.
TEST_F(ResultFileTest, AnythingButARegularFileIsRefusedWithItsName)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    for (const Case& row : {
             Case{"folder", [&] { fs::create_directory(file_); }, "Is a directory"},
             Case{"FIFO", [&] { ::mkfifo(file_.c_str(), 0600); }, platform::kNotARegularFile},
             Case{"link to a character device", [&] { fs::create_symlink("/dev/null", file_); },
                  platform::kNotARegularFile},
         }) {
        SCOPED_TRACE(row.what);
        // Clears the object of the previous row. For a link this removes the link and not what it
        // points to.
        fs::remove_all(file_);
        row.make();
        // symlink_status does not follow links, so for the device row this compares the link
        // itself before and after the attempt.
        const fs::file_type kind = fs::symlink_status(file_).type();
        EXPECT_EQ(WriteError(), "Cannot read \"" + file_.string() + "\": " + row.reason);
        EXPECT_EQ(fs::symlink_status(file_).type(), kind);
        EXPECT_EQ(source_.descriptions, 0);
    }
}

// As a user without root: a write-protected result file gets no new run,
// and one in a read-only folder is refused before its lock file is made.
// (Run as "nobody" in a child when the test runs as root.)
TEST_F(ResultFileTest, AProtectedFileOrFolderIsRefusedWithTheFileNamed)
{
    // Root passes permission checks regardless of mode bits, so the refusals can be observed only
    // under an ordinary user id.
    constexpr uid_t kNobody = 65534;
    struct Case {
        const char* what;
        fs::perms fileMode;
        fs::perms folderMode;
        std::string reason;
    };
    using fs::perms;
    // This is mode 0444, and folderOpen is 0711. The second row turns them into 0644 for the file
    // and 0511 for the folder: the file alone would be writable, but the folder takes no new
    // entries.
    const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
    const perms folderOpen = perms::owner_all | perms::group_exec | perms::others_exec;
    for (const Case& row : {
             Case{"read-only file", readOnly, folderOpen, "Permission denied"},
             Case{"writable file in a read-only folder", readOnly | perms::owner_write, folderOpen & ~perms::owner_write,
                  "Its folder \"" + folder_.string() + "\" is not writable"},
         }) {
        SCOPED_TRACE(row.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Put(kBlock);
        // The modes are set as the last step before the write, after Put has filled the file. In
        // the root case this runs as nobody, who owns both paths by then and may therefore change
        // them.
        const auto attempt = [&] {
            fs::permissions(file_, row.fileMode);
            fs::permissions(folder_, row.folderMode);
            return WriteError();
        };
        // Giving up root cannot be undone, so it happens in a child whose result string comes back
        // to the parent. The group is changed before the user, because after setuid the process no
        // longer has the right to change it.
        const std::string error = ::geteuid() != 0 ? attempt() : platform_test::RunInChild([&] {
            if (::chown(file_.c_str(), kNobody, kNobody) != 0 || ::chown(folder_.c_str(), kNobody, kNobody) != 0 ||
                ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                return std::string("error: cannot become nobody");
            return attempt();
        });
        // Gives the owner write permission back; otherwise a user without root could not empty the
        // folder for the next row or in TearDown.
        fs::permissions(folder_, perms::owner_all, fs::perm_options::add);
        EXPECT_EQ(error, "Cannot write \"" + file_.string() + "\": " + row.reason);
        EXPECT_EQ(Content(), kBlock);
        EXPECT_EQ(EntriesInFolder(), 1U);
    }
}

// Instances of the program that finish at the same moment each add their
// run: the read, the addition and the replacement run under one lock.
TEST_F(ResultFileTest, RacingInstancesLoseNoRun)
{
    constexpr int kWriters = 4;
    constexpr int kRunsEach = 10;
    // Serves as a starting gate. The read in each child returns at end of file, which comes when
    // no process holds the write end any more, so every child must close its inherited copy as
    // well as the parent closing its own.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char ignored;
            ::read(start[0], &ignored, 1); // all start when the pipe closes
            try {
                ResultFileBuffer buffer;
                for (int run = 0; run < kRunsEach; ++run) {
                    // The text names writer and run, so a lost, doubled or reordered run can be
                    // told from the content alone.
                    const std::vector<std::string> lines = {"writer " + std::to_string(writer) + " run " +
                                                            std::to_string(run)};
                    WriteResultFile(buffer, file_, RunKind::Validation, lines, source_);
                }
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        writers.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string content = Content();
    std::vector<int> nextRun(kWriters, 0);
    std::size_t blocks = 0;
    // Walks the file block by block, each step starting where the last block ended. Bytes of a
    // torn or mixed block would fail the header comparison and end the test.
    for (std::size_t at = 0; at < content.size(); ++blocks) {
        ASSERT_EQ(content.compare(at, kHeaderValidation.size(), kHeaderValidation), 0) << "block " << blocks;
        at += kHeaderValidation.size();
        const std::size_t lineEnd = content.find("\r\n\r\n", at);
        ASSERT_NE(lineEnd, std::string::npos);
        const std::string line = content.substr(at, lineEnd - at);
        // "writer " is seven characters long, so index 7 is the writer's number, a single digit as
        // there are four writers.
        const int writer = line[7] - '0';
        ASSERT_TRUE(writer >= 0 && writer < kWriters) << line;
        // Blocks of different writers may interleave in any way, but each writer's own runs must
        // appear as 0, 1, 2 and so on.
        EXPECT_EQ(line, "writer " + std::to_string(writer) + " run " + std::to_string(nextRun[writer]++));
        // Steps over the four bytes of the line's CR LF and the blank line.
        at = lineEnd + 4;
    }
    // 4 writers with 10 runs each must leave 40 blocks.
    EXPECT_EQ(blocks, static_cast<std::size_t>(kWriters * kRunsEach));
    EXPECT_EQ(EntriesInFolder(), 1U);
}

// A writer that comes while another process holds the lock adds its run
// after the holder's, because it reads the file only once it has the lock.
// (The holder is the child: a forked child would share the parent's lock.)
TEST_F(ResultFileTest, AWriterThatWaitsForTheLockAddsItsRunAfterTheHolders)
{
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        try {
            // The lock is taken before the byte is sent, so the parent's read returns once the
            // lock is held. It is released at the end of the try block, after the replacement.
            const platform::ExclusiveFileLock lock(file_);
            ::write(held[1], "h", 1);
            platform::ReplaceFileAtomically(file_, "the holder's run\r\n");
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(held[1]);
    char byte = 0;
    // The parent has closed its write end, so a holder that dies before sending ends this read
    // with 0 and fails the assertion instead of hanging the test.
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    ::close(held[0]);
    Write();
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The outcome does not depend on timing: whether the write had to wait or found the lock free
    // again, the holder's run must come first.
    EXPECT_EQ(Content(), "the holder's run\r\n" + kBlock);
}


// Clean Results' deletion waits for a writer that holds the lock and then
// deletes what it wrote, instead of deleting first and seeing the writer's
// replacement bring the file back.
TEST_F(ResultFileTest, DeletingWaitsForAWriterAndDeletesWhatItWrote)
{
    Put(kBlock);
    // The two pipes fix the order of events: held reports that the writer has the lock, and
    // deleting reports that the deletion has begun to wait.
    int held[2];
    int deleting[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(deleting), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        try {
            const platform::ExclusiveFileLock lock(file_);
            ::write(held[1], "h", 1);
            // Holds the lock until the deletion has announced that it is waiting, so the
            // replacement certainly happens during the wait.
            char byte = 0;
            ::read(deleting[0], &byte, 1);
            platform::ReplaceFileAtomically(file_, "the writer's run\r\n");
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    std::vector<std::string> notices;
    // The notice is what lets the writer go on. Without the byte sent here the writer would keep
    // the lock and the deletion would wait for it forever.
    DeleteResultFile(file_, [&](const std::string& text) {
        notices.push_back(text);
        ::write(deleting[1], "d", 1);
    });
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // One wait gives exactly one notice, which names the file.
    EXPECT_EQ(notices, std::vector<std::string>{"Waiting for \"" + file_.string() + "\": another instance is writing it"});
    // Zero entries means that neither the result file nor a lock file is left.
    EXPECT_EQ(EntriesInFolder(), 0U);
    for (const int fd : {held[0], held[1], deleting[0], deleting[1]})
        ::close(fd);
    DeleteResultFile(file_);
    EXPECT_EQ(EntriesInFolder(), 0U) << "an absent file is no error";
}

// A run checks its result file before it starts: the check raises exactly
// what the write would raise, and passes where the write would work.
TEST_F(ResultFileTest, TheCheckBeforeARunRaisesWhatTheWriteWould)
{
    constexpr uid_t kNobody = 65534;
    using fs::perms;
    const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
    struct Case {
        const char* what;
        std::function<void()> make;
        // Marks the rows that rest on permission bits, which do not bind root; under any other
        // user they run in place.
        bool asNobody;
        bool fails;
    };
    const fs::path missingFolder = folder_ / "gone";
    for (const Case& row : {
             Case{"no file yet", [] {}, false, false},
             Case{"a file with runs", [&] { Put(kBlock); }, false, false},
             Case{"a folder in its place", [&] { fs::create_directory(file_); }, false, true},
             Case{"a FIFO in its place", [&] { ::mkfifo(file_.c_str(), 0600); }, false, true},
             Case{"a link into a missing folder", [&] { fs::create_symlink(missingFolder / "f.txt", file_); }, false,
                  true},
             Case{"a read-only file", [&] { Put(kBlock); fs::permissions(file_, readOnly); }, true, true},
             Case{"a read-only folder", [&] { fs::permissions(folder_, readOnly | perms::owner_exec); }, true, true},
         }) {
        SCOPED_TRACE(row.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Runs the check and then the write on the same state and joins both error texts with a
        // bar, because the child can hand back just one string.
        const auto errors = [&] {
            const auto errorOf = [](const std::function<void()>& action) {
                try {
                    action();
                } catch (const platform::FileError& error) {
                    return std::string(error.what());
                }
                return std::string();
            };
            const std::string check = errorOf([&] { CheckResultFileWritable(file_); });
            return check + "|" + errorOf([&] { Write(); });
        };
        // The folder changes owner before the row is set up and the file afterwards, since the
        // file comes into being only in make. The read-only folder row has no file, hence the test
        // for its existence.
        if (row.asNobody && ::geteuid() == 0) {
            ASSERT_EQ(::chown(folder_.c_str(), kNobody, kNobody), 0);
        }
        row.make();
        if (row.asNobody && ::geteuid() == 0 && fs::exists(file_)) {
            ASSERT_EQ(::chown(file_.c_str(), kNobody, kNobody), 0);
        }
        const std::string both = !row.asNobody || ::geteuid() != 0 ? errors() : platform_test::RunInChild([&] {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                return std::string("error: cannot become nobody");
            return errors();
        });
        fs::permissions(folder_, perms::owner_all, fs::perm_options::add);
        const std::string check = both.substr(0, both.find('|'));
        // The text before the bar must equal the text after it. If both succeed, the string is a
        // lone bar and check is empty; if both fail, the same message appears twice.
        EXPECT_EQ(both, check + "|" + check);
        EXPECT_EQ(check.empty(), !row.fails) << check;
    }
}

// A huge result file is copied into the new one piece by piece, holes kept
// as holes: the writer's memory does not grow with the file. Measured in a
// child, from its own peak resident size.
TEST_F(ResultFileTest, AHugeFileGetsItsRunInBoundedMemory)
{
    constexpr off_t kHuge = off_t{1} << 30;
    // 64 MiB, given in kilobytes because that is the unit of ru_maxrss on Linux. The file is
    // sixteen times as large, so a writer that loaded it whole would go far over the limit.
    constexpr long kMostKilobytes = 64 * 1024;
    const std::string firstLine = "an old run\r\n";
    Put(firstLine);
    // Extends the file to 1 GiB without writing data: apart from the first line it is a hole that
    // reads as zeros.
    ASSERT_EQ(::truncate(file_.c_str(), kHuge), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        try {
            Write();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    struct rusage usage {};
    // wait4 returns the resource usage of this one child, so memory used by the test process later
    // on or by other children does not count.
    ASSERT_EQ(::wait4(writer, &status, 0, &usage), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_LT(usage.ru_maxrss, kMostKilobytes) << "peak resident kilobytes";
    struct stat written {};
    ASSERT_EQ(::stat(file_.c_str(), &written), 0);
    // The zeros end in no line end, so one comes before the run.
    EXPECT_EQ(written.st_size, kHuge + 2 + static_cast<off_t>(kBlock.size()));
    // st_blocks counts units of 512 bytes. Less than 1 MiB may be allocated for a file whose size
    // is over 1 GiB, which fails if the zeros were written out.
    EXPECT_LT(written.st_blocks * 512, off_t{1} << 20) << "the holes stay holes";
    const int fd = ::open(file_.c_str(), O_RDONLY);
    std::string start(firstLine.size(), '\0');
    std::string end(2 + kBlock.size(), '\0');
    EXPECT_EQ(::pread(fd, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    // Reading at the old size finds the added bytes: the CR LF that closes the zeros, then the
    // block.
    EXPECT_EQ(::pread(fd, end.data(), end.size(), kHuge), static_cast<ssize_t>(end.size()));
    ::close(fd);
    EXPECT_EQ(start, firstLine);
    EXPECT_EQ(end, "\r\n" + kBlock);
    EXPECT_EQ(EntriesInFolder(), 1U);
}

} // namespace
} // namespace report_test
