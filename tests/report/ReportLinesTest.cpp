/*
 * Checks report lines in both directions: the report functions compose tab-separated text from
 * results, and their counterparts take fields, numbers and the kind of line back out. Tables of
 * parameterized cases pair an input with its exact expected outcome. Two further tests pass
 * freshly composed lines to the readers, which ties the written format to the read one. The cases
 * share no state and can run in any order.
 */
#include "report/ReportLines.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace report_test {
namespace {

// ---- writing ----

report::BenchmarkResult Result(const char* name, char digit, std::int32_t mixed, std::int32_t prefix,
                               std::int32_t names, std::int32_t total)
{
    // timingError is left at its default, which BenchmarkLine takes as a successful timing, so the
    // line shows figures and not Failed.
    report::BenchmarkResult result;
    result.displayName = name;
    result.alignmentDigit = digit;
    result[report::Workload::MixedStrings].weighted = mixed;
    result[report::Workload::PrefixChain].weighted = prefix;
    result[report::Workload::Names].weighted = names;
    // The total is handed in and not summed here. 312 + 145 + 420 = 877 holds because the caller
    // chose it so, and another test passes a total that does not add up.
    result.total = total;
    return result;
}

// Carries a figure for mixed together with a timing error. The error wins when the line is
// written: 312 does not appear, and the four figure fields read Failed, 9999, 9999, 9999.
report::BenchmarkResult TimingFailed(const char* name, char digit, std::int32_t mixed)
{
    report::BenchmarkResult result = Result(name, digit, mixed, 0, 0, 0);
    result.timingError = "QueryPerformanceCounter failed";
    return result;
}

// One composed line and the text it must equal. The line is composed when gtest builds the
// parameters, before a test body runs. The name becomes part of the test's name, so it must be
// unique in the table and hold no blanks or punctuation.
struct WrittenLine {
    const char* name;
    std::string line;
    const char* expected;
};

// gtest finds this through the parameter's namespace and prints the case name in its messages;
// without it the struct would be dumped as raw bytes.
void PrintTo(const WrittenLine& written, std::ostream* out)
{
    *out << written.name;
}

class WrittenLines : public ::testing::TestWithParam<WrittenLine> {};

TEST_P(WrittenLines, ReadAsTheReportHasAlwaysShownThem)
{
    EXPECT_EQ(GetParam().line, GetParam().expected);
}

// Zero and negative figures are written as they are, although the reading table below does not
// accept the line with 0 and -5 as a result line.
INSTANTIATE_TEST_SUITE_P(
    Table, WrittenLines,
    ::testing::Values(
        WrittenLine{"Passed", report::ValidationLine("StrIComp_RTL", '0', true), "StrIComp_RTL\t0\tPassed"},
        WrittenLine{"NotPassed", report::ValidationLine("StrIComp_TAW_Pas_18_c", 'C', false),
                    "StrIComp_TAW_Pas_18_c\tC\tFailed"},
        WrittenLine{"Alignment", report::AlignmentLine("StrIComp_QVR_IA32_10_b", '4'), "StrIComp_QVR_IA32_10_b\t4"},
        WrittenLine{"Result", report::BenchmarkLine(Result("StrIComp_RTL", '0', 312, 145, 420, 877)),
                    "StrIComp_RTL\t0\t312\t145\t420\t877"},
        WrittenLine{"ZeroAndNegativeResults", report::BenchmarkLine(Result("X_a", '8', 0, -5, 7, 2)),
                    "X_a\t8\t0\t-5\t7\t2"},
        WrittenLine{"TimingError", report::BenchmarkLine(TimingFailed("X_a", 'C', 312)),
                    "X_a\tC\tFailed\t9999\t9999\t9999"},
        WrittenLine{"FailureLine", report::BenchmarkFailureLine("StrIComp_RTL", '0'),
                    "StrIComp_RTL\t0\tFailed\t9999\t9999\t9999"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportLines, WrittenLinesReadBackTheirFields)
{
    const std::string result = report::BenchmarkLine(Result("StrIComp_QVR_IA32_10_b", '4', 312, 145, 420, 877));
    EXPECT_EQ(report::DisplayName(result), "StrIComp_QVR_IA32_10_b");
    EXPECT_EQ(report::LineAlignmentDigit(result), "4");
    EXPECT_EQ(report::LastField(result), "877");
    // The name is cut at its last underscore, so the trailing _b goes and the earlier underscores
    // stay. RTL has none and is kept whole.
    EXPECT_EQ(report::AlignCheckAlgorithmName(result), "StrIComp_QVR_IA32_10");
    EXPECT_EQ(report::AlignCheckAlgorithmName(report::AlignmentLine("RTL", '0')), "RTL");
    EXPECT_EQ(report::TotalText(report::BenchmarkFailureLine("X_a", '0')), "9999");
    EXPECT_EQ(report::LastField(report::ValidationLine("X_a", '0', true)), "Passed");
    // A line has one field more than it has tabs: five tabs make the six fields of a result line,
    // two tabs the three of a validation line.
    EXPECT_EQ(report::FieldCount(result), report::kResultLineFields);
    EXPECT_EQ(report::FieldCount(report::ValidationLine("X_a", '0', false)), report::kValidationLineFields);
}

// ---- reading ----

struct DecimalCase {
    const char* text;
    char separator;
    // Empty when the text must be refused as a number.
    std::optional<double> value;
};

class ReadDecimalCase : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimalCase, ReadsNumbersInTheLocalesNotation)
{
    // Comparing doubles for equality works here because the fractions used, 0.5 and 2.5, have
    // exact binary forms.
    EXPECT_EQ(report::ReadDecimal(GetParam().text, GetParam().separator), GetParam().value) << GetParam().text;
}

// Blanks around a number are skipped, and digits may be absent on one side of the separator but
// not on both. Forms that strtod would take, such as inf, nan and 0x10, are refused, as is 1e999,
// which exceeds the range of a double. With a comma as separator, 2.5 is no number.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadDecimalCase,
    ::testing::Values(DecimalCase{"877", '.', 877}, DecimalCase{"9999", '.', 9999}, DecimalCase{" 12 ", '.', 12},
                      DecimalCase{"-3", '.', -3}, DecimalCase{"+3", '.', 3}, DecimalCase{"2.5", '.', 2.5},
                      DecimalCase{"2,5", ',', 2.5}, DecimalCase{"2.5", ',', std::nullopt},
                      DecimalCase{".5", '.', 0.5}, DecimalCase{"5.", '.', 5}, DecimalCase{"1E3", '.', 1000},
                      DecimalCase{"1e", '.', std::nullopt}, DecimalCase{".", '.', std::nullopt},
                      DecimalCase{"", '.', std::nullopt}, DecimalCase{"   ", '.', std::nullopt},
                      DecimalCase{"Passed", '.', std::nullopt}, DecimalCase{"Passe", '.', std::nullopt},
                      DecimalCase{"12a", '.', std::nullopt}, DecimalCase{"inf", '.', std::nullopt},
                      DecimalCase{"nan", '.', std::nullopt}, DecimalCase{"0x10", '.', std::nullopt},
                      DecimalCase{"C", '.', std::nullopt}, DecimalCase{"1e999", '.', std::nullopt}));

TEST(ReportLineFields, StayInsideLinesWithoutATab)
{
    EXPECT_EQ(report::DisplayName("no tab"), "");
    EXPECT_EQ(report::LineAlignmentDigit("no tab"), "");
    EXPECT_EQ(report::LineAlignmentDigit("name\t"), "");
    EXPECT_EQ(report::FieldCount("no tab"), 1u);
    EXPECT_EQ(report::FieldCount("name\t"), 2u);
    EXPECT_EQ(report::LastField("1234567"), "1234567");
    // TotalText stops after five characters, so 1234567 becomes 12345, whereas LastField returns
    // the field in full.
    EXPECT_EQ(report::TotalText("1234567"), "12345");
    EXPECT_EQ(report::TotalText("a\t0\t"), "");
    EXPECT_EQ(report::AlignCheckAlgorithmName("x\t_"), "");
    EXPECT_EQ(report::AlignCheckAlgorithmName("_"), "");
}

// Each kind of line is recognised by its own reader and by no other.
struct LineKindCase {
    const char* line;
    bool result;
    // Has three states: true for Passed, false for Failed, and empty when the line is no
    // validation line at all.
    std::optional<bool> verdict;
    bool failure;
};

class LineKinds : public ::testing::TestWithParam<LineKindCase> {};

TEST_P(LineKinds, AreToldApartByTheirReaders)
{
    const LineKindCase& kind = GetParam();
    EXPECT_EQ(report::ReadResultLine(kind.line).has_value(), kind.result) << kind.line;
    EXPECT_EQ(report::ReadValidationVerdict(kind.line), kind.verdict) << kind.line;
    EXPECT_EQ(report::IsBenchmarkFailureLine(kind.line), kind.failure) << kind.line;
}

// Failed as the third field is ambiguous by itself: with three fields it is a verdict, with the
// 9999 fields behind it a benchmark failure. Figures must fit 32 bits, so 2147483648 is refused,
// and a blank before a digit, an empty last field or a seventh field also disqualifies a line.
INSTANTIATE_TEST_SUITE_P(
    Table, LineKinds,
    ::testing::Values(LineKindCase{"StrIComp_RTL\t0\t312\t145\t420\t877", true, std::nullopt, false},
                      LineKindCase{"X_a\t4\tPassed", false, true, false},
                      LineKindCase{"X_a\t4\tFailed", false, false, false},
                      LineKindCase{"X_a\tC\tFailed\t9999\t9999\t9999", false, std::nullopt, true},
                      LineKindCase{"X_a\t4", false, std::nullopt, false},
                      LineKindCase{"X_a\t4\tPassed\t1", false, std::nullopt, false},
                      LineKindCase{"X_a\t8\t0\t-5\t7\t2", false, std::nullopt, false},
                      LineKindCase{"X_a\t8\t1\t2\t3\t4\t5", false, std::nullopt, false},
                      LineKindCase{"X_a\t8\t1\t2\t3\t", false, std::nullopt, false},
                      LineKindCase{"X_a\t8\t1\t2\t3\t2147483648", false, std::nullopt, false},
                      LineKindCase{"X_a\t8\t1\t2\t3\t 4", false, std::nullopt, false},
                      LineKindCase{"Passed", false, std::nullopt, false}));

TEST(ReportLines, AResultLineReadsBackAsItsFigures)
{
    // 2147483647 is the largest 32-bit value and must still be read. The total of 877 is far below
    // the sum of the figures, so this also shows that the reader does not check the addition.
    const std::string line = report::BenchmarkLine(Result("StrIComp_QVR_IA32_10_b", '4', 312, 145, 2147483647, 877));
    const std::optional<report::ResultFigures> figures = report::ReadResultLine(line);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->displayName, "StrIComp_QVR_IA32_10_b");
    EXPECT_EQ(figures->alignmentDigit, "4");
    EXPECT_EQ(figures->weighted, (std::array<std::int32_t, report::kWorkloadCount>{312, 145, 2147483647}));
    EXPECT_EQ(figures->total, 877);
}

} // namespace
} // namespace report_test
