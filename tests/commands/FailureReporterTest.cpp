/*
 * Checks what happens once a candidate has failed validation: the failing call is repeated with
 * the same two strings, and a message follows if the check box is ticked. The fixture holds the
 * box and a scripted service that records messages, while the counting candidate notes its calls
 * and arguments in one global log. The last test passes a routine that faults instead.
 */
#include "commands/FailureReporter.h"

#include "platform/FaultGuard.h"
#include "tests/support/ScriptedServices.h"
#include "tests/validation/TestCandidates.h"

#include <gtest/gtest.h>

namespace commands_test {
namespace {

using support_test::ScriptedServices;

class FailureReporterTest : public ::testing::Test {
protected:
    // The log is global and outlives each fixture. Without this reset the expected count of 1
    // would depend on the tests that ran before.
    void SetUp() override { validation_test::candidateLog = {}; }

    ui::CheckBox showErrorDialog{"ShowErrorDialogCheckBox", {16, 448, 113, 17}, "Show Error Dialog"};
    ScriptedServices services;
};

validation::Mismatch FailedPair(int testNumber, const char* string1, const char* string2)
{
    validation::Mismatch mismatch;
    mismatch.testNumber = testNumber;
    mismatch.string1 = string1;
    mismatch.string2 = string2;
    return mismatch;
}

TEST_F(FailureReporterTest, TickedBoxShowsTheFailureAfterRepeatingTheCall)
{
    showErrorDialog.checked = true;
    commands::ReportValidationFailure(&validation_test::CountingCandidate, showErrorDialog, services,
                                      FailedPair(2, "Zb", "AB"));
    EXPECT_EQ(validation_test::candidateLog.calls, 1);
    EXPECT_EQ(std::string(validation_test::candidateLog.first1), "Zb");
    EXPECT_EQ(std::string(validation_test::candidateLog.first2), "AB");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].title, "Error");
    EXPECT_EQ(services.messages[0].text, "Function failed in Validate2 String1: Zb String2: AB");
}

TEST_F(FailureReporterTest, UntickedBoxShowsNothingButStillRepeatsTheCall)
{
    // The box is left at its initial state, which counts as unticked.
    commands::ReportValidationFailure(&validation_test::CountingCandidate, showErrorDialog, services,
                                      FailedPair(2, "Zb", "AB"));
    EXPECT_EQ(validation_test::candidateLog.calls, 1);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(FailureReporterTest, FaultInTheRepeatedCallIsThrownAndShowsNothing)
{
    showErrorDialog.checked = true;
    // The fault leaves the function as an exception, so even a ticked box brings no message.
    EXPECT_THROW(
        commands::ReportValidationFailure(&ValidationTestExecutesUd2, showErrorDialog, services, FailedPair(1, "", "")),
        platform::HardwareFault);
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
} // namespace commands_test
