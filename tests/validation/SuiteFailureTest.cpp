#include "validation/SuiteFailure.h"

#include <gtest/gtest.h>

namespace validation_test {
namespace {

TEST(FailureMessageTest, JoinsTestNumberAndBothStrings)
{
    EXPECT_EQ(validation::FailureMessage(3, "AB", "ab"), "Function failed in Validate3 String1: AB String2: ab");
    EXPECT_EQ(validation::FailureMessage(13, "", ""), "Function failed in Validate13 String1:  String2: ");
}

} // namespace
} // namespace validation_test
