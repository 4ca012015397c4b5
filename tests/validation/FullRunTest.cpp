/*
 * Runs the commands behind the two validate buttons against a window fixture and the registered
 * candidates, and compares the report, colours, captions and selection with what a passing run
 * leaves. A global environment brings the program modules up before the first test and takes them
 * down after the last. States that are gone when a command returns, such as the running caption,
 * are checked through the fixture's list of repaints.
 */
#include "validation/ValidateCommand.h"

#include "app/ProgramModules.h"
#include "candidates/StrIComp.h"
#include "tests/validation/WindowFixture.h"

#include <gtest/gtest.h>

namespace {

using validation_test::WindowFixture;

// The candidate families build their tables at program start.
class ProgramModulesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InitializeProgramModules(); }
    void TearDown() override { FinalizeProgramModules(); }
};

// Initialising this variable registers the environment before main starts the tests. GoogleTest
// takes ownership of the object and deletes it.
[[maybe_unused]] ::testing::Environment* const kModules =
    ::testing::AddGlobalTestEnvironment(new ProgramModulesEnvironment);

// Neither class adds anything to the fixture; the two names make separate suites, so a filter can
// pick one without the other.
class ValidateCommandTest : public WindowFixture {};
class ValidateAllFieldTest : public WindowFixture {};

TEST_F(ValidateCommandTest, ReferencePassesWithItsLine)
{
    // A line already in the report shows that the command appends and does not clear.
    window.ReportRichEdit.AddLine("earlier line");
    validation::RunValidateCommand(window, services, generator);

    const std::vector<std::string> expected = {"earlier line", Line("StrIComp_RTL", &StrIComp, "Passed")};
    EXPECT_EQ(window.ReportRichEdit.AllLines(), expected);
    EXPECT_EQ(window.ValidationEdit.color, ui::colors::Green);
    EXPECT_EQ(window.ValidateButton.caption, "Validate");
    EXPECT_EQ(window.ValidationEdit.text, "");
    // One repaint, before the suite: running caption, blue edit, no new line yet.
    ASSERT_EQ(repaints.size(), 1u);
    EXPECT_EQ(repaints[0].validateCaption, "Running");
    EXPECT_EQ(repaints[0].validationColor, ui::colors::Blue);
    // The one line is the earlier one; the result has not been added yet.
    EXPECT_EQ(repaints[0].reportLines, 1);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ValidateAllFieldTest, EveryEntryPassesInRegistryOrder)
{
    window.ReportRichEdit.AddLine("earlier line");
    int writes = 0;
    std::string captionWhenWritten;
    std::vector<std::string> linesWhenWritten;
    // The callback copies the caption and the lines at the moment it runs. The checks below thus
    // show that it comes after the caption is restored and the last entry's line is added.
    validation::RunValidateAllCommand(window, services, generator, [&] {
        ++writes;
        captionWhenWritten = window.ValidateAllButton.caption;
        linesWhenWritten = window.ReportRichEdit.AllLines();
    });

    std::vector<std::string> expected = {"earlier line"};
    for (const registry::Entry& entry : registry::Entries())
        expected.push_back(Line(entry.displayName, entry.function, "Passed"));
    const std::vector<std::string>& lines = window.ReportRichEdit.AllLines();
    // A fatal check, because the loop below indexes both lists with the same i.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]);

    EXPECT_EQ(writes, 1);
    EXPECT_EQ(captionWhenWritten, "Validate All");
    EXPECT_EQ(linesWhenWritten, expected);
    // The walk leaves the last entry selected, and its index is one less than the count.
    EXPECT_EQ(window.FunctionSelectionRadioGroup.ItemIndex(), registry::EntryCount() - 1);
    EXPECT_EQ(registry::CurrentCandidate(), registry::Entries().back().function);
    EXPECT_EQ(window.ValidationEdit.color, ui::colors::Green);
    EXPECT_TRUE(services.messages.empty());

    // Running caption first; then each entry's own repaint and one after it.
    ASSERT_EQ(repaints.size(), 1 + 2 * registry::Entries().size());
    EXPECT_EQ(repaints.front().validateAllCaption, "Running");
    EXPECT_EQ(repaints.back().validateAllCaption, "Running");
    // The final repaint already shows everything: with n entries that is n + 1 lines, the earlier
    // one included.
    EXPECT_EQ(repaints.back().reportLines, static_cast<int>(expected.size()));
}

} // namespace
