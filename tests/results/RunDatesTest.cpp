#include "results/RunDates.h"

#include <gtest/gtest.h>

namespace results_test {
namespace {

TEST(RunDatesTest, AResultFilesDateAndAJsonFilesAreOneRunWhenSomeReadingIsNear)
{
    const struct {
        const char* date;
        const char* time;
        const char* jsonDate;
        const char* jsonTime;
        bool oneRun;
    } cases[] = {
        {"01/04/27", "03:59:59", "2027-01-04", "03:59:59+00:00", true},
        {"04.01.2027", "03:58:00", "2027-01-04", "04:00:00+01:00", true},      // the whole window
        {"04.01.2027", "03:57:59", "2027-01-04", "04:00:00+01:00", false},     // a second beyond it
        {"2027-01-04", "04:00:00", "2027-01-04", "03:59:00-03:30", true},      // JSON written first: either way
        {"1/4/2027", "3:59:59 PM", "2027-01-04", "16:00:30Z", true},
        {"1/4/2027", "3:59:59 AM", "2027-01-04", "16:00:30Z", false},
        {"1/4/2027", "12:00:10 AM", "2027-01-04", "00:00:00Z", true},
        {"1/4/2027", "\xEC\x98\xA4\xED\x9B\x84 03:59:59", "2027-01-04", "16:00:00Z", true}, // a marker of its own
        {"04.01.2027", "15:59:59", "2027-01-04", "04:00:00Z", false},          // a 24-hour clock says so
        {"31.12.26", "23:59:30", "2027-01-01", "00:00:10+01:00", true},       // over the new year
        {"04.02.2027", "04:00:00", "2027-01-04", "04:00:00Z", false},          // no order of its numbers fits
        {"04.01.2027", "04:00", "2027-01-04", "04:00:00Z", false},             // no seconds: not a result file's
        {"04.01.20270", "04:00:00", "2027-01-04", "04:00:00Z", false},
        {"31.02.2027", "04:00:00", "2027-03-03", "04:00:00Z", false},          // no such day
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.date) + " " + row.time + " | " + row.jsonDate + "T" + row.jsonTime);
        EXPECT_EQ(results::DatedAsOneRun(row.date, row.time, row.jsonDate, row.jsonTime), row.oneRun);
        EXPECT_EQ(results::DatedAsOneRun(row.jsonDate, row.jsonTime, row.date, row.time), row.oneRun);
    }
    // Two of one form are told apart by their texts, never taken as one here.
    EXPECT_FALSE(results::DatedAsOneRun("2027-01-04", "04:00:00Z", "2027-01-04", "04:00:00Z"));
    EXPECT_FALSE(results::DatedAsOneRun("04.01.2027", "04:00:00", "04.01.2027", "04:00:00"));
}

} // namespace
} // namespace results_test
