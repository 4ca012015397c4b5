/*
 * Drives the report sort and the two spread analyses over small hand-written panes. A table row
 * holds the pane's lines and the expected outcome; the parameterized tests put the lines into a
 * fresh window, run one command and compare the lines or edits it leaves. Before an analysis the
 * edits are filled with a marker text and colour, so a row can tell a cleared display from an
 * untouched one. Guests go through the same helper as field algorithms, and the last tests check
 * the spread formula and the repaint count directly.
 */
#include "commands/ReportAnalysis.h"

#include "tests/benchmark/BenchmarkTestSupport.h"
#include "tests/support/ScopedGuests.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace commands_test {
namespace {

using Lines = std::vector<std::string>;

// Works on the caller's window and returns the same object, so the window must outlive the
// reference. The texts are cleared before the lines go in; the other order would risk losing them.
ui::MainWindow& FreshWindow(ui::MainWindow& window, const Lines& lines)
{
    benchmark_test::ClearDesignTimeTexts(window);
    for (const std::string& line : lines)
        window.ReportRichEdit.AddLine(line);
    return window;
}

// ---- report sort ----

struct SortCase {
    // Becomes part of the test's name through the lambda at the end of the table. GoogleTest
    // accepts only letters, digits and underscores there, and a name may occur once per table.
    const char* name;
    Lines lines;
    Lines sorted;
    char separator = '.';
};

class ReportSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(ReportSort, OrdersTheNumbersAmongTheirPlacesAndLeavesEveryOtherLineWhereItStands)
{
    const SortCase& c = GetParam();
    ui::MainWindow window;
    FreshWindow(window, c.lines);
    commands::SortReport(window.ReportRichEdit, benchmark_test::FixedLocale(c.separator));
    EXPECT_EQ(window.ReportRichEdit.AllLines(), c.sorted);
}

// Its last field is 9999, more than any total in the rows that use it (3, 5, 6 and 9), so
// ascending order puts it at the end.
const char* const kFailure = "f\t0\tFailed\t9999\t9999\t9999";

// The key is the last field, compared as a whole number or decimal: 123456 goes after 99999,
// though its first five digits alone would put it before. A line of two fields whose second is a
// single character, such as "b\t4", is an alignment line and holds its place, while "b\t12" is
// sorted. In MixedLinesKeepTheirPlaces the numbers 30, 10, 20 and 5 stand at places 0, 2, 4 and 6,
// which then receive 5, 10, 20 and 30; places 1, 3 and 5 are not touched.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportSort,
    ::testing::Values(
        SortCase{"OneLineIsLeftAlone", {"x\t0\tPassed"}, {"x\t0\tPassed"}},
        SortCase{"Ascending", {"a\t0\t3", "b\t0\t1", "c\t0\t2"}, {"b\t0\t1", "c\t0\t2", "a\t0\t3"}},
        SortCase{"EqualValuesKeepTheirOrder", {"a\t0\t5", "b\t0\t5", "c\t0\t1"}, {"c\t0\t1", "a\t0\t5", "b\t0\t5"}},
        SortCase{"WholeFieldCounts", {"a\t0\t123456", "b\t0\t99999"}, {"b\t0\t99999", "a\t0\t123456"}},
        SortCase{"FailureLinesGoLast", {kFailure, "r\t0\t1\t2\t3\t6"}, {"r\t0\t1\t2\t3\t6", kFailure}},
        SortCase{"LocaleSeparator", {"a\t0\t2,5", "b\t0\t2,25"}, {"b\t0\t2,25", "a\t0\t2,5"}, ','},
        SortCase{"AlignmentLineWithADigit", {"a\t0\t9", "b\t4"}, {"a\t0\t9", "b\t4"}},
        // Align Check's list after Benchmark All: its digits are no figures, every line stays.
        SortCase{"AlignCheckListStaysInOrder",
                 {"a\t0\t1\t1\t7\t9", "b\t4\t1\t1\t1\t3", "x_a\t0", "x_b\t4", "x_c\t8", "x_d\tC", "y_a\t0"},
                 {"b\t4\t1\t1\t1\t3", "a\t0\t1\t1\t7\t9", "x_a\t0", "x_b\t4", "x_c\t8", "x_d\tC", "y_a\t0"}},
        SortCase{"TwoFieldsWithALongerSecondStillSort", {"a\t0\t15", "b\t12"}, {"b\t12", "a\t0\t15"}},
        SortCase{"LineWithoutATabSortsByItsWholeText", {"12", "a\t0\t5"}, {"a\t0\t5", "12"}},
        // Validate All then Benchmark All: the verdicts stay above the sorted results.
        SortCase{"VerdictsBeforeResultsStayFirst",
                 {"v\t0\tPassed", "w\t4\tFailed", "a\t0\t1\t1\t7\t9", "b\t4\t1\t1\t1\t3", kFailure,
                  "c\t8\t1\t1\t3\t5"},
                 {"v\t0\tPassed", "w\t4\tFailed", "b\t4\t1\t1\t1\t3", "c\t8\t1\t1\t3\t5",
                  "a\t0\t1\t1\t7\t9", kFailure}},
        // Lines that are no number hold their places; the numbers fill the
        // other places in ascending order, whatever stood between them.
        SortCase{"MixedLinesKeepTheirPlaces",
                 {"a\t0\t30", "v\t0\tPassed", "b\t0\t10", "x\tC", "c\t0\t20", "text", "d\t0\t5"},
                 {"d\t0\t5", "v\t0\tPassed", "b\t0\t10", "x\tC", "c\t0\t20", "text", "a\t0\t30"}},
        SortCase{"EqualValuesKeepTheirOrderAcrossAVerdict",
                 {"a\t0\t5", "v\t0\tPassed", "b\t0\t5", "c\t0\t1"},
                 {"c\t0\t1", "v\t0\tPassed", "a\t0\t5", "b\t0\t5"}},
        SortCase{"OnlyOneNumberAmongVerdicts", {"v\t0\tFailed", "a\t0\t3", "w\t0\tPassed"},
                 {"v\t0\tFailed", "a\t0\t3", "w\t0\tPassed"}},
        SortCase{"NoNumberAtAll", {"b\tC", "v\t0\tPassed", "text"}, {"b\tC", "v\t0\tPassed", "text"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- spread analyses ----

struct Display {
    std::string bench1;
    std::string bench2;
    std::string percentage;
    std::string name1;
    std::string name2;
    ui::Color color;
    // EXPECT_EQ on a whole Display rests on this: every text and the colour must match, so a new
    // member joins the comparison by itself.
    bool operator==(const Display&) const = default;
};

// GoogleTest prints both displays with this when a row fails. The casts to int make the colour
// parts appear as numbers even if they are of a character type.
std::ostream& operator<<(std::ostream& out, const Display& d)
{
    return out << '[' << d.bench1 << '|' << d.bench2 << '|' << d.percentage << '|' << d.name1 << '|' << d.name2
               << "| rgb " << int(d.color.red) << ',' << int(d.color.green) << ',' << int(d.color.blue) << " system "
               << int(d.color.system) << ']';
}

// This display has a single name, so name2 is filled with an empty text. Rows for this analysis
// must therefore leave name2 empty, even where the other edits keep "old".
Display SpreadDisplay(const ui::MainWindow& w)
{
    return {w.SpreadBench1Edit.text, w.SpreadBench2Edit.text, w.MaxSpreadBenchPercentageEdit.text,
            w.FunctionNameEdit.text, "", w.MaxSpreadBenchPercentageEdit.color};
}

Display AlignmentDisplay(const ui::MainWindow& w)
{
    return {w.AlignSpreadBench1Edit.text, w.AlignSpreadBench2Edit.text, w.AlignMaxSpreadBenchPercentageEdit.text,
            w.AlignFunctionName1Edit.text, w.AlignFunctionName2Edit.text, w.AlignMaxSpreadBenchPercentageEdit.color};
}

// What the displays hold before an analysis, to show what it leaves alone.
void FillDisplays(ui::MainWindow& w)
{
    for (ui::Edit* edit : {&w.SpreadBench1Edit, &w.SpreadBench2Edit, &w.MaxSpreadBenchPercentageEdit,
                           &w.FunctionNameEdit, &w.AlignSpreadBench1Edit, &w.AlignSpreadBench2Edit,
                           &w.AlignMaxSpreadBenchPercentageEdit, &w.AlignFunctionName1Edit, &w.AlignFunctionName2Edit}) {
        edit->text = "old";
        // No spread row expects blue after a result or a cleared display, so blue that remains
        // means the colour was not written.
        edit->color = ui::colors::Blue;
    }
}

// The two constants differ in name2 only, because SpreadDisplay has no second name to read. Each
// must be paired with its own reader.
const Display kOld = {"old", "old", "old", "old", "", ui::colors::Blue};
const Display kOldAlignment = {"old", "old", "old", "old", "old", ui::colors::Blue};
// The colour of the percentage edit after an analysis that had results to compare but found no
// pair.
const ui::Color kIdle = ui::colors::InfoBackground;

struct SpreadCase {
    const char* name;
    Lines lines;
    Display expected;
    // When set, the analysis must throw a domain_error with exactly this text, and expected then
    // describes the display as it stands after the throw.
    const char* error = nullptr;
    char separator = '.';
};

using Analysis = void (*)(ui::MainWindow&, const platform::Locale&);

// Runs the analysis on the case's pane and returns the display it leaves.
Display RunAnalysis(Analysis analysis, Display (*display)(const ui::MainWindow&), const SpreadCase& c)
{
    ui::MainWindow window;
    FreshWindow(window, c.lines);
    FillDisplays(window);
    const benchmark_test::FixedLocale locale(c.separator);
    if (c.error != nullptr) {
        try {
            analysis(window, locale);
            // FAIL() would not compile here: it returns without a value, and this function returns
            // a Display. ADD_FAILURE records the failure and goes on, so the display is still
            // compared.
            ADD_FAILURE() << "no error";
        } catch (const std::domain_error& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    } else {
        analysis(window, locale);
    }
    return display(window);
}

class SpreadAnalysis : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadAnalysis, ShowsTheWidestSameNamePair)
{
    EXPECT_EQ(RunAnalysis(&commands::AnalyseSpread, &SpreadDisplay, GetParam()), GetParam().expected);
}

// The prefixes end with a tab, so a verdict such as "Passed" or a set of counts can be appended
// directly.
const char* const kA = "StrIComp_QVR_Pas_6_a\t0\t";
const char* const kB = "StrIComp_QVR_Pas_6_b\t4\t";

// Builds a Benchmark line of six fields: kA with "1000" gives the name, 0, 1, 1, 1 and 1000. The
// three counts need not add up to the total, because the expected spreads follow from the last
// field alone.
std::string Result(const char* start, const char* total)
{
    return std::string(start) + "1\t1\t1\t" + total;
}

// A spread is the difference over the mean. For 1000 and 1020 that is 20 / 1010, or 1.98 percent,
// shown as 2.0 in yellow; 40 / 1020 gives 3.9 in red, and 10 / 1000 is exactly 1.0 and still
// green. Totals are cut to five characters first, so 100000 and 100019 become 10000 and 10001. Of
// equal spreads the later wins: 10 / 105 and 20 / 210 are both 9.5. In TwoZerosAreUndefined the
// pair 5 and 0 has already been shown as 200.0 when the two zeros meet and throw.
INSTANTIATE_TEST_SUITE_P(
    Table, SpreadAnalysis,
    ::testing::Values(
        SpreadCase{"OneLineChangesNothing", {Result(kA, "1000")}, kOld},
        SpreadCase{"TwoPercentIsYellow", {Result(kA, "1000"), Result(kA, "1020")},
                   {"1000", "1020", "2.0", "StrIComp_QVR_Pas_6_a", "", ui::colors::Yellow}},
        SpreadCase{"InTheLocalesNotation", {Result(kA, "1000"), Result(kA, "1020")},
                   {"1000", "1020", "2,0", "StrIComp_QVR_Pas_6_a", "", ui::colors::Yellow}, nullptr, ','},
        SpreadCase{"AboveThreeIsRed", {Result(kA, "1000"), Result(kA, "1040")},
                   {"1000", "1040", "3.9", "StrIComp_QVR_Pas_6_a", "", ui::colors::Red}},
        SpreadCase{"SmallIsGreen", {Result(kA, "1000"), Result(kA, "1005")},
                   {"1000", "1005", "0.5", "StrIComp_QVR_Pas_6_a", "", ui::colors::Green}},
        SpreadCase{"ExactlyOneIsStillGreen", {Result(kA, "995"), Result(kA, "1005")},
                   {"995", "1005", "1.0", "StrIComp_QVR_Pas_6_a", "", ui::colors::Green}},
        SpreadCase{"OnlyFiveDigitsCount", {Result(kA, "100000"), Result(kA, "100019")},
                   {"10000", "10001", "0.0", "StrIComp_QVR_Pas_6_a", "", ui::colors::Green}},
        SpreadCase{"FailureLinePairsAsNineNineNineNine",
                   {Result(kA, "877"), std::string(kA) + "Failed\t9999\t9999\t9999"},
                   {"877", "9999", "167.7", "StrIComp_QVR_Pas_6_a", "", ui::colors::Red}},
        SpreadCase{"NoPairClearsTheDisplay", {Result(kA, "1000"), Result(kB, "1020")},
                   {"", "", "", "", "", kIdle}},
        SpreadCase{"AZeroSpreadIsShown", {Result(kA, "1000"), Result(kA, "1000")},
                   {"1000", "1000", "0.0", "StrIComp_QVR_Pas_6_a", "", ui::colors::Green}},
        SpreadCase{"OfEqualSpreadsTheLastIsShown",
                   {Result(kA, "100"), Result(kA, "110"), Result(kB, "200"), Result(kB, "220")},
                   {"200", "220", "9.5", "StrIComp_QVR_Pas_6_b", "", ui::colors::Red}},
        // Only the lines of Benchmark runs take part, the rest as if absent.
        SpreadCase{"AVerdictOfTheSameNameIsNoPartner", {Result(kA, "50"), std::string(kA) + "Passed"}, kOld},
        SpreadCase{"OtherLinesLeaveAPairAlone",
                   {std::string(kA) + "Passed", Result(kA, "1000"), "StrIComp_QVR_Pas_6_a\t0", "1040",
                    Result(kA, "1020")},
                   {"1000", "1020", "2.0", "StrIComp_QVR_Pas_6_a", "", ui::colors::Yellow}},
        SpreadCase{"LinesWithoutATabAreNoResults", {"12", "14"}, kOld},
        SpreadCase{"ASixthFieldThatIsNoNumberIsNoResult",
                   {Result(kA, "1000"), std::string(kA) + "1\t1\t1\tabc", std::string(kA) + "1\t1\tx\t1020"},
                   kOld},
        SpreadCase{"TwoZerosAreUndefined", {Result(kA, "5"), Result(kA, "0"), Result(kA, "0")},
                   {"5", "0", "200.0", "StrIComp_QVR_Pas_6_a", "", ui::colors::Red},
                   "Invalid floating point operation"}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the same row type as the spread table but needs a class of its own, since a parameterized
// suite runs every table attached to it.
class AlignmentSpreadAnalysis : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(AlignmentSpreadAnalysis, ShowsTheWidestPairOfCopies)
{
    EXPECT_EQ(RunAnalysis(&commands::AnalyseAlignmentSpread, &AlignmentDisplay, GetParam()), GetParam().expected);
}

const char* const kC = "StrIComp_QVR_Pas_6_c\tC\t";
// Prefixes for pairs that must not form: this one has the copy letter a but belongs to another
// algorithm, and the reference below has no copy letter at all.
const char* const kOtherAlgorithm = "StrIComp_QVR_IA32_10_a\t0\t";
const char* const kReference = "StrIComp_RTL\t0\t";
// This analysis does not colour its percentage edit, so every row expects the blue from
// FillDisplays, even where the texts are cleared or replaced.
const ui::Color kUntouched = ui::colors::Blue;

// Lines pair when their names differ at most in the copy letter: 1000 and 1100 give 100 / 1050, or
// 9.5. The rule for ties is the reverse of the spread table's. With 100, 110 and 100 the first and
// the last pair both reach 9.5 and the first stays, and a spread of zero is not shown at all. In
// TwoZerosAreUndefined the display is already empty at the throw, so the old texts are cleared
// before the pairs are compared.
INSTANTIATE_TEST_SUITE_P(
    Table, AlignmentSpreadAnalysis,
    ::testing::Values(
        SpreadCase{"OneLineChangesNothing", {Result(kA, "1000")}, kOldAlignment},
        SpreadCase{"VerdictsOfCopiesAreNoPartners",
                   {Result(kA, "1000"), std::string(kB) + "Passed", "StrIComp_QVR_Pas_6_c\tC"}, kOldAlignment},
        SpreadCase{"CopiesOfOneAlgorithm", {Result(kA, "1000"), Result(kC, "1100")},
                   {"1000", "1100", "9.5", "StrIComp_QVR_Pas_6_a", "StrIComp_QVR_Pas_6_c", kUntouched}},
        SpreadCase{"RepeatedRunsOfOneCopy", {Result(kA, "1000"), Result(kA, "1020")},
                   {"1000", "1020", "2.0", "StrIComp_QVR_Pas_6_a", "StrIComp_QVR_Pas_6_a", kUntouched}},
        SpreadCase{"OtherAlgorithmsDoNotPair", {Result(kA, "1000"), Result(kOtherAlgorithm, "1100")},
                   {"", "", "", "", "", kUntouched}},
        SpreadCase{"EntriesWithoutCopyLettersNeverPair", {Result(kReference, "1000"), Result(kReference, "1100")},
                   {"", "", "", "", "", kUntouched}},
        SpreadCase{"LetterEIsNoCopy",
                   {Result("StrIComp_QVR_Pas_6_e\t0\t", "1000"), Result("StrIComp_QVR_Pas_6_a\t0\t", "1100")},
                   {"", "", "", "", "", kUntouched}},
        SpreadCase{"AZeroSpreadIsNeverShown", {Result(kA, "1000"), Result(kB, "1000")},
                   {"", "", "", "", "", kUntouched}},
        SpreadCase{"OfEqualSpreadsTheFirstIsShown",
                   {Result(kA, "100"), Result(kB, "110"), Result(kC, "100")},
                   {"100", "110", "9.5", "StrIComp_QVR_Pas_6_a", "StrIComp_QVR_Pas_6_b", kUntouched}},
        SpreadCase{"TwoZerosAreUndefined", {Result(kA, "0"), Result(kB, "0")}, {"", "", "", "", "", kUntouched},
                   "Invalid floating point operation"}),
    [](const auto& info) { return std::string(info.param.name); });

// Guests whose names look like copies, one of them like a copy of a field algorithm.
class GuestsInTheAnalyses : public ::testing::TestWithParam<SpreadCase> {
protected:
    // As a fixture member it is built before the test body and destroyed after it, once for each
    // row, so the guests are in place when the analysis looks at the names.
    const support_test::ScopedGuests guests{{"Mine_a", "Mine_b", "StrIComp_TAW_Pas_11_b"}};
};

TEST_P(GuestsInTheAnalyses, AreAlgorithmsOfTheirOwnWithoutCopies)
{
    const SpreadCase& c = GetParam();
    // The row's name selects the analysis. A row meant for the alignment analysis must begin with
    // "Alignment"; with any other name it runs the spread analysis and is read from the other
    // edits.
    const bool alignment = std::string_view(c.name).starts_with("Alignment");
    EXPECT_EQ(alignment ? RunAnalysis(&commands::AnalyseAlignmentSpread, &AlignmentDisplay, c)
                        : RunAnalysis(&commands::AnalyseSpread, &SpreadDisplay, c),
              c.expected);
}

// Repeated runs of one guest pair in the spread analysis, but not in the alignment analysis, where
// Mine_a with 1000 and 1200 leaves the display empty. In the last row the guests' 500 and 900
// would give 400 / 700, about 57 percent, and win if they counted as copies; the field copies with
// 9.5 are shown instead.
INSTANTIATE_TEST_SUITE_P(
    Table, GuestsInTheAnalyses,
    ::testing::Values(
        SpreadCase{"SpreadOfRepeatedRunsOfAGuest", {Result("Mine_a\t0\t", "1000"), Result("Mine_a\t0\t", "1020")},
                   {"1000", "1020", "2.0", "Mine_a", "", ui::colors::Yellow}},
        SpreadCase{"SpreadNeverPairsTwoGuests", {Result("Mine_a\t0\t", "1000"), Result("Mine_b\t0\t", "1020")},
                   {"", "", "", "", "", kIdle}},
        SpreadCase{"AlignmentGuestsWithCopyLettersAreNoCopies",
                   {Result("Mine_a\t0\t", "1000"), Result("Mine_b\t4\t", "1100"), Result("Mine_a\t0\t", "1200")},
                   {"", "", "", "", "", kUntouched}},
        SpreadCase{"AlignmentAGuestIsNoCopyOfAFieldAlgorithm",
                   {Result("StrIComp_TAW_Pas_11_a\t4\t", "1000"), Result("StrIComp_TAW_Pas_11_b\t0\t", "1100")},
                   {"", "", "", "", "", kUntouched}},
        SpreadCase{"AlignmentFieldCopiesStillPairBesideGuests",
                   {Result("Mine_a\t0\t", "500"), Result(kA, "1000"), Result("Mine_b\t4\t", "900"), Result(kC, "1100")},
                   {"1000", "1100", "9.5", "StrIComp_QVR_Pas_6_a", "StrIComp_QVR_Pas_6_c", kUntouched}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpreadValue {
    double x;
    double y;
    double spread;
};

TEST(Spread, IsTheDifferenceOverTheMeanInPercent)
{
    // 20 / 1010 gives 1.980198 percent. With one zero the mean is half the other value, so 5 / 2.5
    // gives 200, the most that two values of zero or more can reach.
    for (const SpreadValue& c : {SpreadValue{1000, 1020, 1.980198}, SpreadValue{0, 5, 200}, SpreadValue{7, 7, 0}})
        EXPECT_NEAR(commands::Spread(c.x, c.y), c.spread, 1e-6);
    EXPECT_THROW(commands::Spread(0, 0), std::domain_error);
    // The difference is 10 here but the mean is 0, so the error depends on the mean and not on
    // both values being zero.
    EXPECT_THROW(commands::Spread(-5, 5), std::domain_error);
}

TEST(SpreadAnalysisRepaint, RepaintsAtEveryChangeOfTheDisplay)
{
    ui::MainWindow window;
    int repaints = 0;
    // Set before the lines are added, so a count of 1 also shows that filling the pane does not
    // repaint. The single kB line has no partner and adds nothing.
    window.onRepaint = [&] { ++repaints; };
    FreshWindow(window, {Result(kA, "100"), Result(kA, "110"), Result(kA, "105"), Result(kB, "1")});
    commands::AnalyseSpread(window, benchmark_test::FixedLocale());
    // Pairs in order: (100,110) 9.5 shown, (100,105) 4.9 not, (110,105) 4.7 not.
    EXPECT_EQ(repaints, 1);
}

} // namespace
} // namespace commands_test
