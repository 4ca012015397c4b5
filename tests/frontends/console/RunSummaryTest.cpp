/*
 * Checks the text that the two run summaries write to a stream when they are given tab-separated
 * result lines and a result file path. The benchmark cases go through one helper that fixes the
 * path, and the validation case calls its printer directly. Apart from one search, whole strings
 * are compared, so padding, line ends and wording all count.
 */
#include "frontends/console/RunSummary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace console_test {
namespace {

std::string BenchmarkSummary(const std::vector<std::string>& lines, char separator = '.')
{
    std::ostringstream err;
    console::PrintBenchmarkSummary(lines, "/runs/StrIComp_1.3.1_Benchmark_Tag.txt", separator, err);
    return err.str();
}

// Ranked by total, ties in report order; failure lines are counted, not ranked;
// the ratio is to the reference's total, in the locale's decimal separator.
TEST(RunSummaryTest, BenchmarkAllNamesItsFiveFastestAgainstTheReference)
{
    // Seven lines have the result form and one of them failed, which leaves six timed entries. The
    // last field is the total, for example 20 + 20 + 17 = 57, and 57 / 100 gives 0,57.
    // StrIComp_E_d with 150 ranks sixth and drops off the list of five.
    const std::vector<std::string> lines = {
        "StrIComp_RTL\t0\t30\t30\t40\t100",      "StrIComp_A_a\t4\t20\t20\t17\t57",
        "StrIComp_B_a\t8\tFailed\t9999\t9999\t9999", "StrIComp_C_a\t0\t40\t40\t40\t120",
        "StrIComp_LongerName_b\t4\t20\t20\t17\t57", "StrIComp_D_c\t8\t30\t30\t30\t90",
        "StrIComp_E_d\tC\t50\t50\t50\t150",      "not a result line",
    };
    EXPECT_EQ(BenchmarkSummary(lines, ','),
              "Benchmark All: the fastest 5 of 6 timed entries (1 failed), total and ratio to StrIComp_RTL's 100:\n"
              "  1. StrIComp_A_a            57  0,57\n"
              "  2. StrIComp_LongerName_b   57  0,57\n"
              "  3. StrIComp_D_c            90  0,90\n"
              "  4. StrIComp_RTL           100  1,00\n"
              "  5. StrIComp_C_a           120  1,20\n"
              "Totals: the three workloads' times added, in units of 3 to 4 ms; lower is faster.\n"
              "Ratio: the total divided by StrIComp_RTL's; below 1 is faster.\n"
              "Result file: /runs/StrIComp_1.3.1_Benchmark_Tag.txt\n");
}

// Without a StrIComp_RTL line there is no total to divide by, so the ratio column and the line
// explaining it both go.
TEST(RunSummaryTest, WithoutTheReferenceOrWithFewEntriesTheSummaryShowsWhatThereIs)
{
    EXPECT_EQ(BenchmarkSummary({"StrIComp_A_a\t4\t20\t20\t17\t57"}),
              "Benchmark All: the fastest 1 of 1 timed entries, total:\n"
              "  1. StrIComp_A_a  57\n"
              "Totals: the three workloads' times added, in units of 3 to 4 ms; lower is faster.\n"
              "Result file: /runs/StrIComp_1.3.1_Benchmark_Tag.txt\n");
    // A reference that took no time gives no ratio to divide by.
    EXPECT_NE(BenchmarkSummary({"StrIComp_RTL\t0\t0\t0\t0\t0"}).find(":\n  1. StrIComp_RTL  0\nTotals"), std::string::npos);
}

TEST(RunSummaryTest, ValidateAllCountsAndNamesTheFailures)
{
    // Five lines go in but four count, since the last one has no third field. The escape byte in a
    // name comes out as the visible text \x1B, so it does not reach a terminal as a control code.
    std::ostringstream err;
    console::PrintValidationSummary({"StrIComp_RTL\t0\tPassed", "StrIComp_A_a\t4\tFailed", "StrIComp_A_b\t8\tPassed",
                                     "StrIComp_x\x1b_c\t0\tFailed", "StrIComp_A_b\t8"},
                                    "", err);
    EXPECT_EQ(err.str(), "Validate All: 2 of 4 entries passed, 2 failed:\n  StrIComp_A_a\n  StrIComp_x\\x1B_c\n");
    std::ostringstream passed;
    console::PrintValidationSummary({"StrIComp_RTL\t0\tPassed"}, "/v.txt", passed);
    EXPECT_EQ(passed.str(), "Validate All: 1 of 1 entries passed, 0 failed.\nResult file: /v.txt\n");
}

} // namespace
} // namespace console_test
