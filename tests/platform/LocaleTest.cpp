/*
 * Checks the number, date and time texts that the locale code produces, with fixed inputs and
 * exact expected strings.
 */
#include "platform/Locale.h"

#include <gtest/gtest.h>

namespace platform_test {
namespace {

TEST(FormatOneDecimalTest, OneDigitAfterTheGivenSeparator)
{
    EXPECT_EQ(platform::FormatOneDecimal(1.98, '.'), "2.0");
    EXPECT_EQ(platform::FormatOneDecimal(200.0, ','), "200,0");
    EXPECT_EQ(platform::FormatOneDecimal(167.7419, '.'), "167.7");
    EXPECT_EQ(platform::FormatOneDecimal(0.0, ','), "0,0");
    // The value is exactly halfway in binary, and the tie goes to the even digit 2. No separator
    // groups the thousands.
    EXPECT_EQ(platform::FormatOneDecimal(1234567.25, '.'), "1234567.2");
}

TEST(EnvironmentLocaleTest, TheCLocaleUsesAPoint)
{
    EXPECT_EQ(platform::SystemLocale().DecimalSeparator(), '.');
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026.
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 22;
    when.tm_hour = 15;
    when.tm_min = 4;
    when.tm_sec = 5;
    EXPECT_EQ(platform::SystemLocale().ShortDate(when), "12/22/26");
    EXPECT_EQ(platform::SystemLocale().LongTime(when), "15:04:05");
}

} // namespace
} // namespace platform_test
