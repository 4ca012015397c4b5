#include "platform/AtomicFile.h"
#include "platform/FileReader.h"
#include "ui/RichEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace ui_test {
namespace {

std::vector<std::string> Lines(std::initializer_list<const char*> texts)
{
    return {texts.begin(), texts.end()};
}

class RichEditTest : public ::testing::Test {
protected:
    RichEditTest()
    {
        for (const char* text : {"zero", "one", "two"})
            pane.AddLine(text);
    }
    ui::RichEdit pane{"ReportRichEdit", {}};
};

TEST_F(RichEditTest, DeletingLineZeroMovesTheOthersUp)
{
    pane.DeleteLine(0);
    EXPECT_EQ(pane.AllLines(), Lines({"one", "two"}));
}

TEST_F(RichEditTest, ExchangingTwiceRestoresTheReport)
{
    pane.ExchangeLines(0, 1);
    EXPECT_EQ(pane.AllLines(), Lines({"one", "zero", "two"}));
    pane.ExchangeLines(0, 1);
    EXPECT_EQ(pane.AllLines(), Lines({"zero", "one", "two"}));
}

TEST_F(RichEditTest, IndicesOutsideTheLinesAreErrors)
{
    EXPECT_THROW(pane.Line(3), std::out_of_range);
    EXPECT_THROW(pane.DeleteLine(-1), std::out_of_range);
    EXPECT_THROW(pane.ExchangeLines(0, 3), std::out_of_range);
    EXPECT_EQ(pane.LineCount(), 3);
}

TEST_F(RichEditTest, ClearOnAnEmptyReportLeavesItEmpty)
{
    pane.Clear();
    pane.Clear();
    EXPECT_EQ(pane.LineCount(), 0);
}

TEST_F(RichEditTest, AddedLinesAreAnnouncedInOrder)
{
    std::vector<std::string> seen;
    pane.onLineAdded = [&](const std::string& line) { seen.push_back(line); };
    pane.AddLine("three");
    pane.AddLine("four");
    EXPECT_EQ(seen, Lines({"three", "four"}));
}

// Clear, Clean Results and the sort act on the pane's lines; each record
// goes where its line goes, so what is drawn from the records is what the
// pane shows.
TEST(RichEditRecordsTest, EachRecordMovesAndGoesWithItsLine)
{
    ui::RichEdit pane{"ReportRichEdit", {}};
    pane.Add(report::BenchmarkOutcome{"X_a", '8', false, {1, 2, 3}, 6});
    pane.Add(report::ValidationOutcome{"X_a", '8', false, 4, "ab", "aB"});
    pane.Add(report::AlignmentListing{"X_b", '0'});
    pane.AddLine("X_c	4	Failed	9999	9999	9999");
    pane.ExchangeLines(0, 3);
    pane.DeleteLine(2);
    EXPECT_EQ(pane.AllLines(), Lines({"X_c	4	Failed	9999	9999	9999", "X_a	8	Failed", "X_a	8	1	2	3	6"}));
    const report::ReportEntries expected = {report::BenchmarkOutcome{"X_c", '4', true, {}, 0},
                                            report::ValidationOutcome{"X_a", '8', false, 4, "ab", "aB"},
                                            report::BenchmarkOutcome{"X_a", '8', false, {1, 2, 3}, 6}};
    EXPECT_EQ(pane.Entries(), expected) << "a record keeps what its line does not show, the failed test's strings";
    pane.Clear();
    EXPECT_TRUE(pane.Entries().empty());
}

TEST(RichEditRecordsTest, ARecordWhoseLineSaysSomethingElseIsKeptAsWhatItsLineSays)
{
    ui::RichEdit pane{"ReportRichEdit", {}};
    pane.Add(report::BenchmarkOutcome{"X_a", '8', false, {0, -5, 7}, 2});
    pane.Add(report::OtherLine{"X_a	8	Passed"});
    EXPECT_EQ(pane.AllLines(), Lines({"X_a	8	0	-5	7	2", "X_a	8	Passed"}));
    const report::ReportEntries expected = {report::OtherLine{"X_a	8	0	-5	7	2"},
                                            report::ValidationOutcome{"X_a", '8', true, std::nullopt, {}, {}}};
    EXPECT_EQ(pane.Entries(), expected);
}

class SavedReportTest : public ::testing::Test {
protected:
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("saved-report-" + std::to_string(::getpid()) + ".txt");
    ~SavedReportTest() override { std::filesystem::remove(file); }
};

TEST_F(SavedReportTest, LinesReadBackExactlyWithTabsAndCrLf)
{
    ui::RichEdit pane{"ReportRichEdit", {}};
    pane.AddLine("StrIComp_RTL\t4\tPassed");
    pane.AddLine("StrIComp_MEZ_PAS_1_a\tC\t312\t145\t420\t877");
    pane.SaveToFile(file);
    EXPECT_EQ(platform::ReadWholeFile(file), "StrIComp_RTL\t4\tPassed\r\nStrIComp_MEZ_PAS_1_a\tC\t312\t145\t420\t877\r\n");
}

TEST_F(SavedReportTest, AnEmptyReportGivesAnEmptyFileOverAnOldOne)
{
    platform::ReplaceFileAtomically(file, "old content\r\n");
    ui::RichEdit pane{"ReportRichEdit", {}};
    pane.SaveToFile(file);
    EXPECT_EQ(platform::ReadWholeFile(file), "");
}

} // namespace
} // namespace ui_test
