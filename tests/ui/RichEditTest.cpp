/*
 * Exercises a line-based report control: how lines are added, deleted, swapped, cleared and
 * announced, and what a save leaves on disk. One fixture hands each test a fresh three-line pane,
 * so edits never carry over. The other supplies a temporary path, and its tests save a pane there
 * and compare the bytes read back.
 */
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
    // With three lines the valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(pane.Line(3), std::out_of_range);
    EXPECT_THROW(pane.DeleteLine(-1), std::out_of_range);
    EXPECT_THROW(pane.ExchangeLines(0, 3), std::out_of_range);
    // Still three: the rejected delete and exchange must not have removed anything.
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
    // Set after the fixture has added its three lines, so `seen` starts with "three".
    pane.onLineAdded = [&](const std::string& line) { seen.push_back(line); };
    pane.AddLine("three");
    pane.AddLine("four");
    EXPECT_EQ(seen, Lines({"three", "four"}));
}

class SavedReportTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side from sharing a file.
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
    // Old content comes first, so a save that skipped writing an empty report would be noticed.
    platform::ReplaceFileAtomically(file, "old content\r\n");
    ui::RichEdit pane{"ReportRichEdit", {}};
    pane.SaveToFile(file);
    EXPECT_EQ(platform::ReadWholeFile(file), "");
}

} // namespace
} // namespace ui_test
