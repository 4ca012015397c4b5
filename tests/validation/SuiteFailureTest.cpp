/*
 * Compares failure messages word for word, built either from a test number and two strings or from
 * a whole mismatch, whose breach selects the wording.
 */
#include "validation/SuiteFailure.h"

#include <gtest/gtest.h>

namespace validation_test {
namespace {

TEST(FailureMessageTest, JoinsTestNumberAndBothStrings)
{
    EXPECT_EQ(validation::FailureMessage(3, "AB", "ab"), "Function failed in Validate3 String1: AB String2: ab");
    // Empty strings leave their labels in place, hence the two spaces before String2 and the one
    // at the end.
    EXPECT_EQ(validation::FailureMessage(13, "", ""), "Function failed in Validate13 String1:  String2: ");
}

// A breach of the contract check says what the routine did instead of a test number.
TEST(FailureMessageTest, ABreachSaysWhatTheRoutineDid)
{
    struct Case {
        validation::ContractBreach breach;
        const char* message;
    };
    // The number 7 appears only in the row without a breach; the other two say "Validate" alone.
    const Case cases[] = {
        {validation::ContractBreach::None, "Function failed in Validate7 String1: ab String2: "},
        {validation::ContractBreach::ReadsPastTheEnd,
         "Function reads past the end of a string in Validate String1: ab String2: "},
        {validation::ContractBreach::ChangesArguments, "Function changes its arguments in Validate String1: ab String2: "},
    };
    for (const Case& row : cases) {
        // string2 is never set here, so each expected message ends right after its label.
        validation::Mismatch mismatch;
        mismatch.testNumber = 7;
        mismatch.string1 = "ab";
        mismatch.breach = row.breach;
        EXPECT_EQ(validation::FailureMessage(mismatch), row.message);
    }
}

} // namespace
} // namespace validation_test
