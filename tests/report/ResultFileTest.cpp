#include "report/ResultFile.h"

#include "platform/AtomicFile.h"
#include "tests/report/FakeRunHeaderSource.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <unistd.h>

namespace report_test {
namespace {

using namespace report;

namespace fs = std::filesystem;

const std::string kHeaderValidation =
    "[22.12.2026 03:09:41] Running \"DovIZuraVU\" validation version 1.3.1 with compiler settings: \"R- Q- O+\".\r\n"
    "OS: \"Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP\". CPU :\"Intel(R) Pentium(R) M processor 1.60GHz "
    "(GenuineIntel, type 0, family 6, model D, stepping 6), 1600.0 MHz / Intel MMX SSE SSE2\".\r\n";
const std::vector<std::string> kLines = {"StrIComp_RTL_Pas_1_a\t0\tPassed", "StrIComp_TAW_IA32_2_b\t4\tFailed"};
const std::string kBlock = kHeaderValidation + "StrIComp_RTL_Pas_1_a\t0\tPassed\r\nStrIComp_TAW_IA32_2_b\t4\tFailed\r\n\r\n";

class ResultFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("dovi_results_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        file_ = folder_ / "StrIComp_1.3.1_Validation_Dothan.txt";
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Put(const std::string& bytes) const { std::ofstream(file_, std::ios::binary) << bytes; }
    std::string Content() const { return platform::ReadWholeFile(file_); }
    std::size_t EntriesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }
    void Write(const std::vector<std::string>& lines = kLines, const platform::WriteFunction& write = {})
    {
        WriteResultFile(buffer_, file_, RunKind::Validation, lines, source_, write);
    }

    fs::path folder_;
    fs::path file_;
    ResultFileBuffer buffer_;
    FakeRunHeaderSource source_;
};

TEST_F(ResultFileTest, MissingFileGetsExactlyOneBlock)
{
    Write();
    EXPECT_EQ(Content(), kBlock);
    EXPECT_EQ(buffer_.Content(), kBlock);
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

TEST_F(ResultFileTest, EmptyReportStillGetsHeaderAndBlankLine)
{
    Write({});
    EXPECT_EQ(Content(), kHeaderValidation + "\r\n");
}

TEST_F(ResultFileTest, BufferStartsFromTheFileEachTime)
{
    Write();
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
    constexpr char kBinary[] = "nul\0byte\xFF\xFE\xC3(\r\n";
    struct Case {
        std::string earlier;
        std::string separator;
    };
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
        const platform::WriteFunction failing = [&](int fd, const char* data, std::size_t size) -> ssize_t {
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
    Write();
    EXPECT_EQ(Content(), kBlock + kBlock);
}

TEST_F(ResultFileTest, FailingHeaderEndsTheWriteBeforeTheFileIsTouched)
{
    source_.processorFails = true;
    EXPECT_THROW(Write(), std::runtime_error);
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
    EXPECT_EQ(source_.descriptions, 0);
}

} // namespace
} // namespace report_test
