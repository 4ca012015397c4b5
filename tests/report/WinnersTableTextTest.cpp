/*
 * Checks the text table of winners: a head, then tab-separated rows sorted by tag, and
 * std::invalid_argument for winners that such rows cannot hold.
 */
#include "report/WinnersTableText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace report_test {
namespace {

using library::Winner;
using report::WinnersTableText;

TEST(WinnersTableTest, HeadThenOneSortedRowPerTag)
{
    // Given in reverse order of their tags, so that the sorting shows.
    const Winner winners[] = {{"Yonah", "StrIComp_QVR_IA32_15_b", false}, {"AMD_64", "StrIComp_RTL", true}};
    const std::string text = WinnersTableText(winners);
    const std::string rows = "AMD_64\tStrIComp_RTL\tclear\nYonah\tStrIComp_QVR_IA32_15_b\tclose\n";
    ASSERT_GE(text.size(), rows.size());
    EXPECT_EQ(text.substr(text.size() - rows.size()), rows);
    // What stands before the rows must equal the table of no winners, so the head's wording can
    // change without breaking this test.
    EXPECT_EQ(text.substr(0, text.size() - rows.size()), WinnersTableText({}));
    EXPECT_TRUE(WinnersTableText({}).starts_with("# "));
}

TEST(WinnersTableTest, RefusesRowsATableCannotCarry)
{
    // In the last list the repeated tag is not next to its first use, so comparing neighbours in
    // the given order would miss it.
    for (const std::vector<Winner>& winners : std::vector<std::vector<Winner>>{
             {{"", "StrIComp_RTL", true}},
             {{"# Dothan", "StrIComp_RTL", true}},
             {{"Dot\than", "StrIComp_RTL", true}},
             {{"Dothan\n", "StrIComp_RTL", true}},
             {{"Dot\"han", "StrIComp_RTL", true}},
             {{"Dothan", "", true}},
             {{"Dothan", "StrIComp RTL", true}},
             {{"Dothan", "StrIComp_RTL", true}, {"Yonah", "StrIComp_RTL", true}, {"Dothan", "StrIComp_RTL", false}},
         }) {
        EXPECT_THROW(WinnersTableText(winners), std::invalid_argument) << winners.front().tag;
    }
}

} // namespace
} // namespace report_test
