/*
 * Runs the Clean Results and Align Check buttons on panes filled by hand, then checks the lines
 * and edits they leave. Clean Results drops repeated names and then runs both spread analyses on
 * what remains, so its rows expect kept lines as well as displays. Align Check is tested in two
 * ways: with an empty function list, where the given lines alone are judged, and with the full
 * fixture, where the click first appends a line per registry entry. Guests again count as
 * algorithms of their own.
 */
#include "commands/AlignCheck.h"
#include "commands/CleanResults.h"
#include "registry/CandidateRegistry.h"

#include "tests/benchmark/BenchmarkTestSupport.h"
#include "tests/support/ScopedGuests.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace commands_test {
namespace {

using Lines = std::vector<std::string>;

// ---- Clean Results ----

struct CleanCase {
    const char* name;
    Lines lines;
    Lines kept;
    // Spread display afterwards: bench 1, bench 2, percentage; then the alignment pair's names.
    Lines spread;
    Lines alignment;
    // Text of the domain_error the click must throw, or null if it must return normally. The kept
    // lines and the displays are checked in both cases.
    const char* error = nullptr;
};

class CleanResults : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanResults, KeepsTheFirstLineOfEveryNameThenAnalyses)
{
    const CleanCase& c = GetParam();
    ui::MainWindow window;
    benchmark_test::ClearDesignTimeTexts(window);
    // The marker tells displays that were cleared from displays that were left alone; the
    // verdict-only row expects it to survive.
    window.SpreadBench1Edit.text = window.SpreadBench2Edit.text = window.MaxSpreadBenchPercentageEdit.text = "old";
    window.AlignFunctionName1Edit.text = window.AlignFunctionName2Edit.text = "old";
    for (const std::string& line : c.lines)
        window.ReportRichEdit.AddLine(line);
    if (c.error != nullptr) {
        try {
            commands::CleanResultsButtonClick(window, benchmark_test::FixedLocale());
            // FAIL leaves the test at once, which is allowed here because a test body returns
            // nothing.
            FAIL() << "no error";
        } catch (const std::domain_error& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    } else {
        commands::CleanResultsButtonClick(window, benchmark_test::FixedLocale());
    }
    EXPECT_EQ(window.ReportRichEdit.AllLines(), c.kept);
    EXPECT_EQ((Lines{window.SpreadBench1Edit.text, window.SpreadBench2Edit.text,
                     window.MaxSpreadBenchPercentageEdit.text}),
              c.spread);
    EXPECT_EQ((Lines{window.AlignFunctionName1Edit.text, window.AlignFunctionName2Edit.text}), c.alignment);
}

const std::string kCopyA = "StrIComp_QVR_Pas_6_a\t0\t";
const std::string kCopyB = "StrIComp_QVR_Pas_6_b\t4\t";
const std::string kOther = "StrIComp_TAW_Pas_11_a\t8\t";

// In InterleavedNamesKeepTheirOrder six lines shrink to the first of each name: 100 for copy a,
// 105 for copy b and 1 for the other algorithm. No name is left twice, so the spread display is
// empty, while copies a and b still form an alignment pair. In DeletedLinesStayDeletedOnError the
// line with total 3 goes first; the two zeros left are copies with a mean of 0, so the alignment
// analysis throws after the deletion.
INSTANTIATE_TEST_SUITE_P(
    Table, CleanResults,
    ::testing::Values(
        // One line left: the pair shown is gone, and the displays say so.
        CleanCase{"SameEntryThreeTimes",
                  {kCopyA + "1\t1\t1\t100", kCopyA + "1\t1\t1\t110", kCopyA + "1\t1\t1\t120"},
                  {kCopyA + "1\t1\t1\t100"},
                  {"", "", ""},
                  {"", ""}},
        // The entry's verdict came first: it stays, its results go, and no Benchmark line is left to show.
        CleanCase{"AVerdictKeptOverItsResultsEmptiesTheDisplays",
                  {kCopyA + "Passed", kCopyA + "1\t1\t1\t100", kCopyB + "1\t1\t1\t105", kCopyB + "1\t1\t1\t130"},
                  {kCopyA + "Passed", kCopyB + "1\t1\t1\t105"},
                  {"", "", ""},
                  {"", ""}},
        CleanCase{"InterleavedNamesKeepTheirOrder",
                  {kCopyA + "1\t1\t1\t100", kCopyB + "1\t1\t1\t105", kCopyA + "1\t1\t1\t110", kOther + "1\t1\t1\t1",
                   kCopyB + "1\t1\t1\t120", kCopyA + "1\t1\t1\t130"},
                  {kCopyA + "1\t1\t1\t100", kCopyB + "1\t1\t1\t105", kOther + "1\t1\t1\t1"},
                  {"", "", ""},
                  {"StrIComp_QVR_Pas_6_a", "StrIComp_QVR_Pas_6_b"}},
        // Verdicts are no results: nothing to judge, so the displays stay.
        CleanCase{"AfterValidateAllNothingGoesAndNothingIsJudged",
                  {kCopyA + "Passed", kCopyB + "Passed"},
                  {kCopyA + "Passed", kCopyB + "Passed"},
                  {"old", "old", "old"},
                  {"old", "old"}},
        CleanCase{"DeletedLinesStayDeletedOnError",
                  {kCopyA + "0\t0\t0\t0", kCopyA + "1\t1\t1\t3", kCopyB + "0\t0\t0\t0"},
                  {kCopyA + "0\t0\t0\t0", kCopyB + "0\t0\t0\t0"},
                  {"", "", ""},
                  {"", ""},
                  "Invalid floating point operation"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Align Check ----

struct AlignCheckCase {
    const char* name;
    Lines lines;
    // The algorithm's name without its copy letter, or empty if no digit repeats.
    std::string shown;
    ui::Color color;
};

class AlignCheckRule : public ::testing::TestWithParam<AlignCheckCase> {};

TEST_P(AlignCheckRule, ComparesTheDigitsOfUpToFourLinesPerAlgorithm)
{
    ui::MainWindow window; // an empty list: only the given lines take part
    benchmark_test::ClearDesignTimeTexts(window);
    // Rows without an offender expect an empty text, so this shows that the click clears an
    // earlier finding.
    window.AlignCheckEdit.text = "old";
    for (const std::string& line : GetParam().lines)
        window.ReportRichEdit.AddLine(line);
    commands::AlignCheckButtonClick(window);
    EXPECT_EQ(window.AlignCheckEdit.text, GetParam().shown);
    EXPECT_EQ(window.AlignCheckEdit.color, GetParam().color);
    // With an empty function list the click has no entries to add, so the pane must come back
    // unchanged.
    EXPECT_EQ(window.ReportRichEdit.AllLines(), GetParam().lines);
}

const ui::Color kGreen = ui::colors::Green;
const ui::Color kRed = ui::colors::Red;

// A line is compared with up to three later lines of its algorithm. With digits 0, 4, 8, C, 0 the
// first line sees 0, 4, 8, C and the second sees 4, 8, C, 0, so nothing repeats; with 0, 4, 8, 0
// the first line already meets its own digit. A later offender replaces an earlier one, which is
// why X gives way to Y.
INSTANTIATE_TEST_SUITE_P(
    Table, AlignCheckRule,
    ::testing::Values(
        AlignCheckCase{"EmptyPane", {}, "", kGreen},
        AlignCheckCase{"FourDifferentDigits", {"X_a\t0", "X_b\t4", "X_c\t8", "X_d\tC"}, "", kGreen},
        AlignCheckCase{"TwoCopiesAtOneOffset", {"X_a\t0", "X_b\t0"}, "X", kRed},
        // Line 1 sees only itself and the next three: the fifth line is not recorded.
        AlignCheckCase{"FifthLineIsNotRecorded", {"X_a\t0", "X_b\t4", "X_c\t8", "X_d\tC", "X_a\t0"}, "", kGreen},
        AlignCheckCase{"WithinFourLinesItIs", {"X_a\t0", "X_b\t4", "X_c\t8", "X_a\t0"}, "X", kRed},
        AlignCheckCase{"ValidationLinesTakePart", {"X_a\t0\tPassed", "X_a\t0"}, "X", kRed},
        AlignCheckCase{"ANameWithoutUnderscoreIsWhole", {"RTL\t0", "RTL\t0"}, "RTL", kRed},
        AlignCheckCase{"TheLastOffenderIsShown", {"X_a\t0", "X_b\t0", "Y_a\t4", "Y_b\t4"}, "Y", kRed},
        AlignCheckCase{"OtherAlgorithmsMayShareADigit", {"X_a\t0", "Y_a\t0"}, "", kGreen},
        AlignCheckCase{"EmptyDigitsAreNoDuplicate", {"X_a\t", "X_b\t", "no tab"}, "", kGreen}),
    [](const auto& info) { return std::string(info.param.name); });

// Guests: one with a copy-like name, one named like a field algorithm.
class AlignCheckGuests : public ::testing::TestWithParam<AlignCheckCase> {
protected:
    // The last two names test both ways of being mistaken for a field algorithm: the bare name and
    // the name with a copy letter.
    const support_test::ScopedGuests guests{{"Mine_a", "Mine_b", "StrIComp_TAW_Pas_11", "StrIComp_TAW_Pas_11_b"}};
};

TEST_P(AlignCheckGuests, GroupEveryGuestAsAnAlgorithmOfItsOwn)
{
    ui::MainWindow window; // an empty list: only the given lines take part
    benchmark_test::ClearDesignTimeTexts(window);
    for (const std::string& line : GetParam().lines)
        window.ReportRichEdit.AddLine(line);
    commands::AlignCheckButtonClick(window);
    EXPECT_EQ(window.AlignCheckEdit.text, GetParam().shown);
    EXPECT_EQ(window.AlignCheckEdit.color, GetParam().color);
}

// A guest is shown under its full name, "Mine_a" and not "Mine". In the last row X_a and X_b are
// still matched although a guest's line stands between them.
INSTANTIATE_TEST_SUITE_P(
    Table, AlignCheckGuests,
    ::testing::Values(
        AlignCheckCase{"CopyLikeGuestsAreTwoAlgorithms", {"Mine_a\t0", "Mine_b\t0"}, "", kGreen},
        AlignCheckCase{"AGuestIsNoCopyOfAFieldAlgorithm",
                       {"StrIComp_TAW_Pas_11_a\t4", "StrIComp_TAW_Pas_11_b\t4", "StrIComp_TAW_Pas_11\t4"}, "", kGreen},
        AlignCheckCase{"OneGuestTwiceRepeatsItsDigit", {"Mine_a\t0", "Mine_b\t0", "Mine_a\t0"}, "Mine_a", kRed},
        AlignCheckCase{"FieldLinesBesideGuestsAsBefore", {"X_a\t0", "Mine_a\t0", "X_b\t0"}, "X", kRed}),
    [](const auto& info) { return std::string(info.param.name); });

// The second base supplies a window with a filled function list and the repaint counter, which the
// rule tests above do without.
class AlignCheckField : public ::testing::Test, public benchmark_test::BenchmarkFixture {};

TEST_F(AlignCheckField, AnEmptyPaneEndsGreenWithOneLinePerEntry)
{
    commands::AlignCheckButtonClick(window);
    const auto entries = registry::Entries();
    // ASSERT, because the loop below reads one line for each entry.
    ASSERT_EQ(window.ReportRichEdit.LineCount(), static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(window.ReportRichEdit.Line(static_cast<int>(i)),
                  std::string(entries[i].displayName) + '\t' + registry::AlignmentDigit(entries[i].function));
    EXPECT_EQ(window.AlignCheckEdit.text, "");
    EXPECT_EQ(window.AlignCheckEdit.color, ui::colors::Green);
    EXPECT_EQ(repaints, 1);
    // The sweep moves the selection through the list and leaves it on the last entry; it does not
    // restore the earlier choice.
    EXPECT_EQ(window.FunctionSelectionRadioGroup.ItemIndex(), static_cast<int>(entries.size()) - 1);
}

// The second click appends a second sweep instead of replacing the first. An entry with a single
// copy then finds its own line again among the next lines of its algorithm, with the same digit.
TEST_F(AlignCheckField, ASecondRunFindsTheSingleCopyEntriesTwice)
{
    commands::AlignCheckButtonClick(window);
    commands::AlignCheckButtonClick(window);
    EXPECT_EQ(window.ReportRichEdit.LineCount(), 2 * static_cast<int>(registry::Entries().size()));
    // The last single-copy entry of the first sweep is the last offender.
    EXPECT_EQ(window.AlignCheckEdit.text, "StrIComp_TAW_Pas_18");
    EXPECT_EQ(window.AlignCheckEdit.color, ui::colors::Red);
}

} // namespace
} // namespace commands_test
