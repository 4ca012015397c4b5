#include "commands/ValidateCommand.h"

#include "tests/commands/WindowFixture.h"

#include <gtest/gtest.h>

namespace commands_test {
namespace {

// The walk of Validate All over a list of four fast entries (the MEZ IA32_1
// copies, which need no family table), so that the whole command runs in
// seconds; the full field is validated end to end in the batch-mode tests.
class ValidateAllWalkTest : public WindowFixture {
protected:
    static constexpr int kFirstEntry = 17;
    static constexpr int kEntries = 4;

    ValidateAllWalkTest()
    {
        auto& list = window.FunctionSelectionRadioGroup;
        app::BindCandidateList(list, kFirstEntry, kEntries);
        list.Click();
        repaints.clear();
    }

    static const registry::Entry& EntryAt(int listIndex)
    {
        return registry::Entries()[static_cast<std::size_t>(kFirstEntry + listIndex)];
    }
};

TEST_F(ValidateAllWalkTest, ValidatesEveryEntryInListOrderThenWritesTheFile)
{
    window.ReportRichEdit.AddLine("earlier line");
    int writes = 0;
    std::string captionWhenWritten;
    std::vector<std::string> linesWhenWritten;
    commands::RunValidateAllCommand(window, services, generator, [&] {
        ++writes;
        captionWhenWritten = window.ValidateAllButton.caption;
        linesWhenWritten = window.ReportRichEdit.AllLines();
    });

    std::vector<std::string> expected = {"earlier line"};
    for (int i = 0; i < kEntries; ++i)
        expected.push_back(Line(EntryAt(i).displayName, EntryAt(i).function, "Passed"));
    EXPECT_EQ(window.ReportRichEdit.AllLines(), expected);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(captionWhenWritten, "Validate All");
    EXPECT_EQ(linesWhenWritten, expected);
    EXPECT_EQ(window.FunctionSelectionRadioGroup.ItemIndex(), kEntries - 1);
    EXPECT_EQ(registry::CurrentCandidate(), EntryAt(kEntries - 1).function);
    EXPECT_EQ(window.ValidationEdit.color, ui::colors::Green);
    EXPECT_TRUE(services.messages.empty());

    // The running caption first; then each entry's own repaint and one after it.
    ASSERT_EQ(repaints.size(), 1u + 2u * kEntries);
    EXPECT_EQ(repaints.front().validateAllCaption, "Running");
    EXPECT_EQ(repaints.front().reportLines, 1);
    EXPECT_EQ(repaints.back().validateAllCaption, "Running");
    EXPECT_EQ(repaints.back().reportLines, static_cast<int>(expected.size()));
}

} // namespace
} // namespace commands_test
