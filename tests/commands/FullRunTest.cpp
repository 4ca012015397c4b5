#include "commands/ValidateCommand.h"

#include "app/ProgramModules.h"
#include "candidates/StrIComp.h"
#include "tests/commands/WindowFixture.h"

#include <gtest/gtest.h>

namespace commands_test {
namespace {

// The candidate families build their tables at program start. The whole
// field's Validate All runs once, end to end, in the batch-mode tests.
class ProgramModulesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app::InitializeProgramModules(); }
    void TearDown() override { app::FinalizeProgramModules(); }
};

[[maybe_unused]] ::testing::Environment* const kModules =
    ::testing::AddGlobalTestEnvironment(new ProgramModulesEnvironment);

class ValidateCommandTest : public WindowFixture {};

TEST_F(ValidateCommandTest, ReferencePassesWithItsLine)
{
    window.ReportRichEdit.AddLine("earlier line");
    commands::RunValidateCommand(window, services, generator);

    const std::vector<std::string> expected = {"earlier line", Line("StrIComp_RTL", &StrIComp, "Passed")};
    EXPECT_EQ(window.ReportRichEdit.AllLines(), expected);
    EXPECT_EQ(window.ValidationEdit.color, ui::colors::Green);
    EXPECT_EQ(window.ValidateButton.caption, "Validate");
    EXPECT_EQ(window.ValidationEdit.text, "");
    // One repaint, before the suite: running caption, blue edit, no new line yet.
    ASSERT_EQ(repaints.size(), 1u);
    EXPECT_EQ(repaints[0].validateCaption, "Running");
    EXPECT_EQ(repaints[0].validationColor, ui::colors::Blue);
    EXPECT_EQ(repaints[0].reportLines, 1);
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
} // namespace commands_test
