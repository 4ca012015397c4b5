/*
 * Checks, with GoogleTest, how benchmark times become rankings. A list of TagRuns goes into
 * ComputeRankings, which divides each time by that of StrIComp_RTL in the same run, folds copies
 * such as X_a and X_b into one algorithm, takes medians over the runs and picks a winner per tag
 * and an order over all tags. ThreeTags supplies hand-worked input to several tests, and each test
 * builds its own data, so their order does not matter. The remaining tests call the helpers for
 * p-values, medians, names and texts directly.
 */
#include "results/MannWhitney.h"
#include "results/RankingReport.h"
#include "results/Rankings.h"

#include "candidates/EntryAlgorithm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace results_test {
namespace {

using results::ComputeRankings;
using results::TagRuns;
using results::Validation;

// Three tags whose figures are worked out by hand below.
std::vector<TagRuns> ThreeTags()
{
    // Each entry gives, by position, the tag's name, its benchmark runs, the verdict per entry and
    // the number of validation runs. Changing a figure here shifts expectations in several tests,
    // overall means included.
    return {
        // X wins clearly: 0.5 in both runs against Y's 0.8 and 0.75; its copies spread 1.2 in both.
        {"A",
         {{{"StrIComp_RTL", 100}, {"X_a", 50}, {"X_b", 60}, {"Y", 80}},
          {{"StrIComp_RTL", 200}, {"X_a", 120}, {"X_b", 100}, {"Y", 150}}},
         {{"StrIComp_RTL", true}, {"X_a", true}, {"X_b", true}, {"Y", true}},
         1},
        // X's median 0.8 beats Y's 0.85, but Y was faster in the first run: close.
        {"B",
         {{{"StrIComp_RTL", 100}, {"X_a", 90}, {"Y", 85}}, {{"StrIComp_RTL", 100}, {"X_a", 70}, {"Y", 85}}},
         {{"X_a", true}, {"Y", true}, {"StrIComp_RTL", true}},
         1},
        // X is fastest but failed here; Y wins against the reference, the runner-up.
        {"C",
         {{{"StrIComp_RTL", 100}, {"X_a", 40}, {"X_b", 44}, {"Y", 90}}},
         {{"X_a", true}, {"X_b", false}, {"Y", true}, {"StrIComp_RTL", true}},
         1},
    };
}

// The fastest copy stands for its algorithm in each run: on A, X scores 50/100 and then 100/200,
// so its median is 0.5 although a different copy led each time. Y's 0.8 and 0.75 give the
// even-count median 0.775.
TEST(RankingsTest, PerTagOrderRatiosSpreadsAndValidation)
{
    const results::Rankings rankings = ComputeRankings(ThreeTags());
    ASSERT_EQ(rankings.tags.size(), 3u);
    // The place is the index in the tag's order, which goes by ratio alone: on C, X stays first
    // with 0.4 despite its failure. One failed copy, X_b, is enough to fail X as a whole. Spread
    // is the slowest copy over the fastest, 44/40 = 1.1 there, and is absent for an algorithm with
    // a single copy.
    const struct {
        std::size_t tag;
        std::size_t place;
        const char* algorithm;
        double ratio;
        std::size_t runs;
        Validation validation;
        double spread; // 0: none
    } expected[] = {
        {0, 0, "X", 0.5, 2, Validation::Passed, 1.2},
        {0, 1, "Y", 0.775, 2, Validation::Passed, 0},
        {0, 2, "StrIComp_RTL", 1.0, 2, Validation::Passed, 0},
        {1, 0, "X", 0.8, 2, Validation::Passed, 0},
        {1, 1, "Y", 0.85, 2, Validation::Passed, 0},
        {2, 0, "X", 0.4, 1, Validation::Failed, 1.1},
        {2, 1, "Y", 0.9, 1, Validation::Passed, 0},
    };
    for (const auto& row : expected) {
        SCOPED_TRACE(std::string(row.algorithm) + " on " + rankings.tags[row.tag].tag);
        // The bounds-checked at() turns a missing place into a test failure by exception instead
        // of undefined behaviour.
        const results::AlgorithmRank& rank = rankings.tags[row.tag].algorithms.at(row.place);
        EXPECT_EQ(rank.algorithm, row.algorithm);
        EXPECT_DOUBLE_EQ(rank.medianRatio, row.ratio);
        EXPECT_EQ(rank.runs, row.runs);
        EXPECT_EQ(rank.validation, row.validation);
        EXPECT_EQ(rank.alignmentSpread.value_or(0), row.spread);
    }
}

TEST(RankingsTest, AWinnersLeadIsTestedOverTheRuns)
{
    // Every tag of ThreeTags has one or two runs: too few to call a lead clear.
    const results::Rankings three = ComputeRankings(ThreeTags());
    // On A, X_a and X_b each lead one run with the same ratio, and X_a is the copy expected to be
    // shown. On C the failed X is passed over both as winner and as runner-up, which leaves Y
    // ahead of the reference.
    const struct {
        const char* algorithm;
        const char* copy;
        const char* runnerUp;
    } expected[] = {{"X", "X_a", "Y"}, {"X", "X_a", "Y"}, {"Y", "Y", "StrIComp_RTL"}};
    for (std::size_t tag = 0; tag < 3; ++tag) {
        // The winner is optional, so this must abort the test before the dereference below.
        ASSERT_TRUE(three.tags[tag].winner) << tag;
        const results::TagWinnerRank& winner = *three.tags[tag].winner;
        EXPECT_EQ(winner.algorithm, expected[tag].algorithm) << tag;
        EXPECT_EQ(winner.displayName, expected[tag].copy) << tag;
        EXPECT_EQ(winner.runnerUp, expected[tag].runnerUp) << tag;
        EXPECT_TRUE(winner.tooFewRuns) << tag;
        EXPECT_FALSE(winner.clear) << tag;
        EXPECT_FALSE(winner.pValue) << tag;
    }
    // The margin is the runner-up's median ratio over the winner's, minus one: 0.775 / 0.5 - 1 =
    // 0.55 on A.
    EXPECT_NEAR(three.tags[0].winner->margin, 0.775 / 0.5 - 1, 1e-12);
    // Runs of X and Y, each its ratios to the reference's 1000.
    const auto tagOf = [](std::vector<int> x, std::vector<int> y) {
        TagRuns tag{"T", {}, {{"X", true}, {"Y", true}}, 1};
        // Looping to the longer list lets the two sides have different run counts; a run past the
        // end of the shorter list just lacks that algorithm.
        for (std::size_t run = 0; run < std::max(x.size(), y.size()); ++run) {
            // Every run needs its reference entry, as ratios are taken within the run: a time of
            // 950 becomes 0.95.
            tag.benchmarkRuns.push_back({{"StrIComp_RTL", 1000}});
            if (run < x.size())
                tag.benchmarkRuns.back().push_back({"X", x[run]});
            if (run < y.size())
                tag.benchmarkRuns.back().push_back({"Y", y[run]});
        }
        return tag;
    };
    // The cases hold both sides of the run limit: four runs against five are tested, while three
    // against five are too few even though X is far ahead. With five runs each and no overlap, 2
    // of the C(10,5) = 252 orderings are as extreme, hence 2/252.
    const struct {
        const char* what;
        TagRuns tag;
        const char* kind;
        double pValue; // 0: none
    } cases[] = {
        {"five runs each, 5% faster in every one", tagOf({950, 951, 952, 953, 954}, {1000, 1001, 1002, 1003, 1004}),
         "clear", 2.0 / 252},
        {"five runs each, interleaved", tagOf({950, 1001, 952, 1003, 954}, {1000, 951, 1002, 953, 1004}), "close",
         0.6904761904761905},
        {"four and five runs", tagOf({100, 300, 500, 700}, {200, 400, 600, 800, 1000}), "close", 0.4126984126984127},
        {"two runs each", tagOf({500, 501}, {1000, 1001}), "too few runs", 0},
        {"one run each", tagOf({500}, {1000}), "too few runs", 0},
        {"five runs against three", tagOf({500, 501, 502, 503, 504}, {1000, 1001, 1002}), "too few runs", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const results::Rankings rankings = ComputeRankings({row.tag});
        ASSERT_TRUE(rankings.tags[0].winner);
        const results::TagWinnerRank& winner = *rankings.tags[0].winner;
        EXPECT_EQ(winner.algorithm, "X");
        EXPECT_STREQ(results::WinnerKind(winner), row.kind);
        // Zero in the table means that no p-value may be present at all, which goes together with
        // the too-few-runs kind.
        EXPECT_EQ(winner.pValue.has_value(), row.pValue != 0);
        EXPECT_NEAR(winner.pValue.value_or(0), row.pValue, 1e-12);
    }
}

// Tied values switch from the exact count to the approximation. For {1, 1, 2, 3} against {2, 3, 3,
// 4, 5}, the mid-ranks of the first sum to 12.5, so U = 2.5 against a mean of 10; the
// tie-corrected variance is 15.83 and z = (7.5 - 0.5) / 3.98 = 1.76, giving about 0.0785. When all
// values are equal the variance is zero, and as with an empty side the result must be 1, not NaN.
TEST(RankingsTest, MannWhitneyAgreesWithAnIndependentComputation)
{
    // Expected values: full enumeration of the orderings (exact), and the normal approximation
    // with tie and continuity correction worked out apart.
    const struct {
        std::vector<double> a;
        std::vector<double> b;
        double pValue;
    } cases[] = {
        {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, 2.0 / 252},
        {{1, 2, 3}, {4, 5, 6}, 0.1},
        {{1, 3, 5, 7}, {2, 4, 6, 8, 10}, 0.4126984126984127},
        {{1.0, 1.05, 1.1, 1.2, 1.3}, {1.06, 1.07, 1.4, 1.5, 1.6}, 0.2222222222222222},
        {{1, 1, 2, 3}, {2, 3, 3, 4, 5}, 0.0785458509511907},
        {{2, 2}, {2, 2, 2}, 1.0},
        {{}, {1}, 1.0},
    };
    for (const auto& row : cases)
        EXPECT_NEAR(results::MannWhitneyPValue(row.a, row.b), row.pValue, 1e-12) << row.a.size() << " " << row.b.size();
}

// Passing everywhere outranks speed: X's mean is about 0.54 against Y's 0.84, yet X comes last,
// even behind the reference at 1.0. X still keeps its wins on A and B, as wins are counted per
// tag.
TEST(RankingsTest, OverallGeometricMeansAndWinsWithThoseThatPassedEverywhereFirst)
{
    const results::Rankings rankings = ComputeRankings(ThreeTags());
    ASSERT_EQ(rankings.overall.size(), 3u);
    // X is fastest over all, but failed validation on C: it comes after every algorithm that passed everywhere.
    EXPECT_EQ(rankings.overall[0].algorithm, "Y");
    EXPECT_NEAR(rankings.overall[0].geometricMean, std::cbrt(0.775 * 0.85 * 0.9), 1e-12);
    EXPECT_EQ(rankings.overall[0].wins, 1u);
    EXPECT_EQ(results::OverallValidationText(rankings.overall[0]), "passed on 3 of 3 tags");
    EXPECT_EQ(rankings.overall[1].algorithm, "StrIComp_RTL");
    EXPECT_DOUBLE_EQ(rankings.overall[1].geometricMean, 1.0);
    EXPECT_EQ(rankings.overall[1].tags, 3u);
    EXPECT_EQ(rankings.overall[2].algorithm, "X");
    EXPECT_NEAR(rankings.overall[2].geometricMean, std::cbrt(0.5 * 0.8 * 0.4), 1e-12);
    EXPECT_EQ(rankings.overall[2].wins, 2u);
    EXPECT_EQ(results::OverallValidationText(rankings.overall[2]), "passed on 2 of 3 tags");
}

TEST(RankingsTest, WithoutVerdictsOrReferenceThereIsNoWinner)
{
    // The first tag has ratios but no verdicts, so it is ranked without a winner. The second has
    // verdicts but nothing to divide by, so even its list of algorithms stays empty.
    const results::Rankings rankings = ComputeRankings({
        {"unvalidated", {{{"StrIComp_RTL", 100}, {"X_a", 50}}}, {}, 0},
        {"no reference", {{{"X_a", 50}, {"Y", 60}}}, {{"X_a", true}, {"Y", true}}, 1},
    });
    EXPECT_FALSE(rankings.tags[0].winner);
    EXPECT_EQ(rankings.tags[0].algorithms.at(0).validation, Validation::NotValidated);
    EXPECT_TRUE(rankings.tags[1].algorithms.empty());
    EXPECT_FALSE(rankings.tags[1].winner);
}

TEST(RankingsTest, AlgorithmNamesDropOnlyCopySuffixes)
{
    // Only some single-letter endings count as copy marks: _b is dropped but _e is kept, and so is
    // the digit in _2. A bare "_a" stays whole, since stripping it would leave an empty name.
    const struct {
        const char* entry;
        const char* algorithm;
    } cases[] = {{"StrIComp_MEZ_IA32_2_b", "StrIComp_MEZ_IA32_2"}, {"StrIComp_RTL", "StrIComp_RTL"},
                 {"StrIComp_example", "StrIComp_example"}, {"StrIComp_fast_e", "StrIComp_fast_e"},
                 {"_a", "_a"}};
    for (const auto& row : cases)
        EXPECT_EQ(candidates::AlgorithmOf(row.entry, false), row.algorithm) << row.entry;
}

TEST(RankingsTest, MedianOfOddEvenAndNone)
{
    // The inputs are unsorted on purpose of the check: the even case averages the middle values 2
    // and 3 to 2.5, and an empty list yields 0 rather than an error.
    EXPECT_EQ(results::Median({3, 1, 2}), 2);
    EXPECT_EQ(results::Median({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(results::Median({}), 0);
}

TEST(RankingsTest, ATagWithoutWinnerSaysWhy)
{
    // Each case lacks exactly one thing a winner needs: benchmark runs, the reference's result, a
    // validation run, or a passing algorithm. In the last one the reference must fail too, because
    // it is ranked like the others and could otherwise win.
    const struct {
        TagRuns tag;
        const char* reason;
    } cases[] = {
        {{"V", {}, {{"X", true}}, 1}, "no benchmark run"},
        {{"N", {{{"X", 50}}}, {{"X", true}}, 1}, "no benchmark run has a result of StrIComp_RTL"},
        {{"U", {{{"StrIComp_RTL", 100}, {"X", 50}}}, {}, 0}, "no validation run"},
        {{"F", {{{"StrIComp_RTL", 100}, {"X", 50}}}, {{"X", false}, {"StrIComp_RTL", false}}, 1},
         "no algorithm passed validation here"},
    };
    for (const auto& row : cases) {
        const results::Rankings rankings = ComputeRankings({row.tag});
        ASSERT_EQ(rankings.tags.size(), 1u);
        EXPECT_FALSE(rankings.tags[0].winner) << row.tag.tag;
        EXPECT_EQ(results::NoWinnerReason(rankings.tags[0]), row.reason) << row.tag.tag;
    }
}

TEST(RankingsTest, EachWorkloadHasItsOwnRatio)
{
    // X's copy a is fastest in both runs; per workload its figures over the reference's.
    const TagRuns tag{"W",
                      {{{"StrIComp_RTL", 300, {100, 100, 100}}, {"X_a", 150, {50, 25, 75}}, {"X_b", 200, {60, 60, 80}}},
                       {{"StrIComp_RTL", 300, {100, 100, 100}}, {"X_a", 180, {70, 35, 75}}}},
                      {{"X_a", true}},
                      1};
    const results::Rankings rankings = ComputeRankings({tag});
    const results::AlgorithmRank& x = rankings.tags[0].algorithms.at(0);
    ASSERT_EQ(x.algorithm, "X");
    ASSERT_TRUE(x.workloadRatios);
    // The median is taken per workload over the runs: 50/100 and 70/100 give 0.6, 25/100 and
    // 35/100 give 0.3, and 75/100 twice gives 0.75.
    EXPECT_DOUBLE_EQ((*x.workloadRatios)[0], 0.6);
    EXPECT_DOUBLE_EQ((*x.workloadRatios)[1], 0.3);
    EXPECT_DOUBLE_EQ((*x.workloadRatios)[2], 0.75);
    // Lines without their figures (as ThreeTags gives) give no workload ratios.
    EXPECT_FALSE(ComputeRankings(ThreeTags()).tags[0].algorithms.at(0).workloadRatios);
}

} // namespace
} // namespace results_test
