#include "commands/ValidateCommand.h"

#include "tests/commands/WindowFixture.h"
#include "tests/validation/TestCandidates.h"
#include "validation/ValidationSuite.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace commands_test {
namespace {

class ValidateCommandTest : public WindowFixture {};

TEST_F(ValidateCommandTest, MismatchWithTickedBoxShowsTheFailureAndRecordsIt)
{
    window.ShowErrorDialogCheckBox.checked = true;
    commands::ValidateCandidate(window, services, generator, &validation_test::ReversedSign);

    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].title, "Error");
    EXPECT_EQ(services.messages[0].text, "Function failed in Validate1 String1:  String2: R");
    EXPECT_EQ(window.ReportRichEdit.AllLines(),
              std::vector<std::string>{Line("StrIComp_RTL", &validation_test::ReversedSign, "Failed")});
    EXPECT_EQ(window.ValidationEdit.color, ui::colors::Red);
    EXPECT_EQ(window.ValidateButton.caption, "Validate");
    // One repaint, before the suite: running caption, blue edit, no line yet.
    ASSERT_EQ(repaints.size(), 1u);
    EXPECT_EQ(repaints[0].validateCaption, "Running");
    EXPECT_EQ(repaints[0].validationColor, ui::colors::Blue);
    EXPECT_EQ(repaints[0].reportLines, 0);
}

TEST_F(ValidateCommandTest, MismatchWithUntickedBoxShowsNothing)
{
    commands::ValidateCandidate(window, services, generator, &validation_test::ReversedSign);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(window.ReportRichEdit.AllLines(),
              std::vector<std::string>{Line("StrIComp_RTL", &validation_test::ReversedSign, "Failed")});
}

// Whatever a candidate raises, even a processor fault, ends as a "Failed"
// line, and the program goes on: the same window validates again afterwards.
TEST_F(ValidateCommandTest, RaisingCandidatesFailQuietlyAndTheProgramGoesOn)
{
    window.ShowErrorDialogCheckBox.checked = true;
    const CandidateFunction raising[] = {&ValidationTestReadsAddress16, &ValidationTestExecutesUd2,
                                         &validation_test::ThrowsOnLetterR};
    std::vector<std::string> expected;
    for (CandidateFunction candidate : raising) {
        commands::ValidateCandidate(window, services, generator, candidate);
        expected.push_back(Line("StrIComp_RTL", candidate, "Failed"));
        EXPECT_EQ(window.ReportRichEdit.AllLines(), expected);
        EXPECT_EQ(window.ValidationEdit.color, ui::colors::Red);
        EXPECT_EQ(window.ValidateButton.caption, "Validate");
    }
    // The first test's guard repeats the raising call, which raises again:
    // no box is ever shown.
    EXPECT_TRUE(services.messages.empty());
}

// Validate All starts each entry's suite ahead of time from the state that
// skipping a passing run's draws gives; that must be the state a passing
// Validate leaves. A run that fails in test 1 draws nothing.
TEST_F(ValidateCommandTest, GeneratorAdvancesByAPassingRunsSkipOrLessOnFailure)
{
    struct Case {
        CandidateFunction candidate;
        std::uint64_t skip;
    };
    const Case cases[] = {{&validation_test::ScaledResult, validation::ValidationSuite::kPassingRunDraws},
                          {&validation_test::ReversedSign, 0}};
    generator.Draw(255);
    for (const Case& c : cases) {
        validation::RandomGenerator expected = generator;
        expected.Skip(c.skip);
        commands::ValidateCandidate(window, services, generator, c.candidate);
        EXPECT_EQ(generator.Seed(), expected.Seed()) << c.skip;
    }
    EXPECT_EQ(window.ReportRichEdit.AllLines(),
              (std::vector<std::string>{Line("StrIComp_RTL", &validation_test::ScaledResult, "Passed"),
                                        Line("StrIComp_RTL", &validation_test::ReversedSign, "Failed")}));
}

} // namespace
} // namespace commands_test
