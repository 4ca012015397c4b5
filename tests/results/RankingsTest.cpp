#include "results/Rankings.h"

#include "candidates/EntryAlgorithm.h"

#include <gtest/gtest.h>

#include <cmath>

namespace results_test {
namespace {

using results::ComputeRankings;
using results::TagRuns;
using results::Validation;

// Three tags whose figures are worked out by hand below.
std::vector<TagRuns> ThreeTags()
{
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

TEST(RankingsTest, PerTagOrderRatiosSpreadsAndValidation)
{
    const results::Rankings rankings = ComputeRankings(ThreeTags());
    ASSERT_EQ(rankings.tags.size(), 3u);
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
        const results::AlgorithmRank& rank = rankings.tags[row.tag].algorithms.at(row.place);
        EXPECT_EQ(rank.algorithm, row.algorithm);
        EXPECT_DOUBLE_EQ(rank.medianRatio, row.ratio);
        EXPECT_EQ(rank.runs, row.runs);
        EXPECT_EQ(rank.validation, row.validation);
        EXPECT_EQ(rank.alignmentSpread.value_or(0), row.spread);
    }
}

TEST(RankingsTest, WinnersAreClearOnlyWhenFasterInEveryRun)
{
    const results::Rankings rankings = ComputeRankings(ThreeTags());
    const struct {
        const char* algorithm;
        const char* copy;
        bool clear;
    } expected[] = {{"X", "X_a", true}, {"X", "X_a", false}, {"Y", "Y", true}};
    for (std::size_t tag = 0; tag < 3; ++tag) {
        ASSERT_TRUE(rankings.tags[tag].winner) << tag;
        EXPECT_EQ(rankings.tags[tag].winner->algorithm, expected[tag].algorithm) << tag;
        EXPECT_EQ(rankings.tags[tag].winner->displayName, expected[tag].copy) << tag;
        EXPECT_EQ(rankings.tags[tag].winner->clear, expected[tag].clear) << tag;
    }
}

TEST(RankingsTest, OverallGeometricMeansAndWins)
{
    const results::Rankings rankings = ComputeRankings(ThreeTags());
    ASSERT_EQ(rankings.overall.size(), 3u);
    EXPECT_EQ(rankings.overall[0].algorithm, "X");
    EXPECT_NEAR(rankings.overall[0].geometricMean, std::cbrt(0.5 * 0.8 * 0.4), 1e-12);
    EXPECT_EQ(rankings.overall[0].wins, 2u);
    EXPECT_EQ(rankings.overall[1].algorithm, "Y");
    EXPECT_NEAR(rankings.overall[1].geometricMean, std::cbrt(0.775 * 0.85 * 0.9), 1e-12);
    EXPECT_EQ(rankings.overall[1].wins, 1u);
    EXPECT_EQ(rankings.overall[2].algorithm, "StrIComp_RTL");
    EXPECT_DOUBLE_EQ(rankings.overall[2].geometricMean, 1.0);
    EXPECT_EQ(rankings.overall[2].tags, 3u);
}

TEST(RankingsTest, WithoutVerdictsOrReferenceThereIsNoWinner)
{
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
    EXPECT_EQ(results::Median({3, 1, 2}), 2);
    EXPECT_EQ(results::Median({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(results::Median({}), 0);
}

} // namespace
} // namespace results_test
