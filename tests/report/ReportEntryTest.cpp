/*
 * Checks the two-way relation between a report entry and its line of text. An entry is one of four
 * kinds: a benchmark outcome, a validation outcome, an alignment listing or any other line.
 * ReportLineOf writes it, ReportEntryOf reads a line back, and ReadsBack tells beforehand whether
 * that returns the same entry. A table of cases drives the main test, and the remaining ones cover
 * lines in a foreign form and the queries for results and failures.
 */
#include "report/ReportEntry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace report_test {
namespace {

using report::AlignmentListing;
using report::BenchmarkOutcome;
using report::OtherLine;
using report::ReportEntry;
using report::ValidationOutcome;

struct EntryCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    ReportEntry entry;
    std::string line;
    bool readsBack;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EntryCase. Without it a failure would print the bytes of the structure.
void PrintTo(const EntryCase& c, std::ostream* out)
{
    *out << c.name;
}

class EntryLines : public ::testing::TestWithParam<EntryCase> {};

// The pane shows each record as its line, and keeps a record only when its
// line reads back as that record: every output drawn from the records then
// agrees with what a reader of the pane's text sees.
TEST_P(EntryLines, AnEntryIsShownAsItsLineAndReadBackOnlyWhenTheLineSaysIt)
{
    const EntryCase& c = GetParam();
    EXPECT_EQ(report::ReportLineOf(c.entry), c.line);
    EXPECT_EQ(report::ReadsBack(c.entry), c.readsBack);
    // Reading does not fail on an entry that can't be read back; it yields a different entry, and
    // that one must still produce the same line.
    const ReportEntry read = report::ReportEntryOf(c.line);
    if (c.readsBack)
        EXPECT_EQ(read, c.entry);
    else
        EXPECT_NE(read, c.entry);
    EXPECT_EQ(report::ReportLineOf(read), c.line) << "what a line reads as is shown as that line again";
}

// The total is the sum of the three figures, as in 312 + 145 + 420 = 877. A failed timing shows
// the word Failed and 9999 three times instead of its own figures. The cases marked false have a
// line that says something else: a tab in a name shifts the fields, and free text shaped like a
// result is read as a result.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryLines,
    ::testing::Values(
        EntryCase{"Result", BenchmarkOutcome{"StrIComp_RTL", '0', false, {312, 145, 420}, 877},
                  "StrIComp_RTL\t0\t312\t145\t420\t877", true},
        EntryCase{"LargestFigures", BenchmarkOutcome{"X_a", '8', false, {2147483647, 0, 0}, 2147483647},
                  "X_a\t8\t2147483647\t0\t0\t2147483647", true},
        EntryCase{"TimingFailed", BenchmarkOutcome{"X_a", 'C', true, {}, 0}, "X_a\tC\tFailed\t9999\t9999\t9999", true},
        EntryCase{"Passed", ValidationOutcome{"StrIComp_RTL", '4', true, std::nullopt, {}, {}}, "StrIComp_RTL\t4\tPassed",
                  true},
        EntryCase{"NotPassed", ValidationOutcome{"X_a", '0', false, std::nullopt, {}, {}}, "X_a\t0\tFailed", true},
        EntryCase{"Alignment", AlignmentListing{"StrIComp_QVR_IA32_10_b", '4'}, "StrIComp_QVR_IA32_10_b\t4", true},
        EntryCase{"Text", OtherLine{"earlier line"}, "earlier line", true},
        EntryCase{"EmptyText", OtherLine{""}, "", true},
        // A wrapped figure has a sign, which no result line's figure has.
        EntryCase{"NegativeFigure", BenchmarkOutcome{"X_a", '8', false, {0, -5, 7}, 2}, "X_a\t8\t0\t-5\t7\t2", false},
        EntryCase{"NegativeTotal", BenchmarkOutcome{"X_a", '8', false, {1, 1, 1}, -3}, "X_a\t8\t1\t1\t1\t-3", false},
        EntryCase{"TabInName", ValidationOutcome{"A\tB", '0', true, std::nullopt, {}, {}}, "A\tB\t0\tPassed", false},
        EntryCase{"TabAsDigit", AlignmentListing{"X_a", '\t'}, "X_a\t\t", false},
        EntryCase{"TextOfAResult", OtherLine{"StrIComp_RTL\t0\t1\t1\t1\t3"}, "StrIComp_RTL\t0\t1\t1\t1\t3", false},
        EntryCase{"TextOfAVerdict", OtherLine{"StrIComp_RTL\t0\tPassed"}, "StrIComp_RTL\t0\tPassed", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportEntry, ALineInAnotherFormThanTheProgramWritesStaysText)
{
    // Near misses, which stay plain text so that showing them again changes nothing: a leading
    // zero in 007, a digit field of two characters, a failure with one 9999 instead of three, a
    // figure too many, and an empty last field.
    for (const char* line : {"X_a\t8\t007\t1\t1\t9", "X_a\t88\t1\t1\t1\t3", "X_a\t88\tPassed", "X_a\t8\tFailed\t9999",
                             "X_a\t8\t1\t2\t3\t4\t5", "X_a\t8\t"})
        EXPECT_EQ(report::ReportEntryOf(line), ReportEntry(OtherLine{line})) << line;
}

TEST(ReportEntry, OnlyABenchmarkRunWithFiguresIsAResult)
{
    const ReportEntry result = BenchmarkOutcome{"X_a", '8', false, {1, 2, 3}, 6};
    const ReportEntry failure = BenchmarkOutcome{"X_a", '8', true, {}, 0};
    ASSERT_NE(report::ResultOf(result), nullptr);
    EXPECT_EQ(report::ResultOf(result)->total, 6);
    // Null for a failed timing, so a caller has to test the pointer before it reads figures.
    EXPECT_EQ(report::ResultOf(failure), nullptr);
    EXPECT_TRUE(report::IsBenchmarkFailure(failure));
    EXPECT_FALSE(report::IsBenchmarkFailure(result));
    // A failed validation is among these on purpose: it is a failure, but not one of a benchmark.
    for (const ReportEntry& other : {ReportEntry(ValidationOutcome{"X_a", '8', false, std::nullopt, {}, {}}),
                                     ReportEntry(AlignmentListing{"X_a", '8'}), ReportEntry(OtherLine{"X_a"})}) {
        EXPECT_EQ(report::ResultOf(other), nullptr);
        EXPECT_FALSE(report::IsBenchmarkFailure(other));
    }
}

} // namespace
} // namespace report_test
