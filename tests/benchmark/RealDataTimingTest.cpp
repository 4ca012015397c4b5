/*
 * Tests the timing of routines over sets of string pairs: the rotated order, the quartiles of the
 * samples, and whole runs of TimeRealData. The runs need no real clock, because fake routines add
 * a fixed cost to fakeNow and log their name in turns, which makes samples and order exact. Both
 * globals are shared between the tests, so they must be reset before a run.
 */
#include "benchmark/RealDataTiming.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace benchmark_test {
namespace {

using benchmarking::QuartilesOf;
using benchmarking::RotatedOrder;

TEST(RealDataTimingTest, EachRepetitionStartsOneEntryLater)
{
    // The start wraps around at the entry count: repetition 4 of three entries starts at 4 mod 3 =
    // 1. No entries must give an empty order.
    EXPECT_EQ(RotatedOrder(3, 0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(RotatedOrder(3, 1), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(RotatedOrder(3, 2), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(RotatedOrder(3, 4), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(RotatedOrder(1, 7), (std::vector<int>{0}));
    EXPECT_TRUE(RotatedOrder(0, 3).empty());
}

// Worked by hand: ranks (n - 1) * p, interpolated between the two neighbours.
TEST(RealDataTimingTest, QuartilesInterpolateBetweenClosestRanks)
{
    // Samples may come unsorted, and none at all gives zeros. For the six samples the lower rank
    // is 5 * 0.25 = 1.25, which gives 20 + 0.25 * 10 = 22.5.
    const struct {
        std::vector<double> samples;
        double lower, median, upper;
    } cases[] = {
        {{}, 0, 0, 0},
        {{7}, 7, 7, 7},
        {{4, 1, 3, 2}, 1.75, 2.5, 3.25},        // ranks 0.75, 1.5, 2.25 of 1 2 3 4
        {{5, 1, 4, 2, 3}, 2, 3, 4},             // ranks 1, 2, 3
        {{10, 30, 20, 100, 40, 50}, 22.5, 35, 47.5}, // ranks 1.25, 2.5, 3.75 of 10 20 30 40 50 100
    };
    for (const auto& c : cases) {
        const benchmarking::Quartiles quartiles = QuartilesOf(c.samples);
        EXPECT_DOUBLE_EQ(quartiles.lower, c.lower);
        EXPECT_DOUBLE_EQ(quartiles.median, c.median);
        EXPECT_DOUBLE_EQ(quartiles.upper, c.upper);
    }
}

// The routines move a fake clock on by a cost per call of their own and note
// their turns, so every sample and the order of the timings are exact.
std::int64_t fakeNow = 0;
std::vector<char> turns;

template <char name, int cost>
std::int32_t FakeRoutine(const char*, const char*)
{
    fakeNow += cost;
    // Calls in a row by one routine log a single turn, so the log does not depend on how many
    // calls a timing makes.
    if (turns.empty() || turns.back() != name)
        turns.push_back(name);
    return 0;
}

TEST(RealDataTimingTest, SamplesAreNanosecondsPerCallInRotatedOrder)
{
    static const char text[] = "x";
    benchmarking::RealDataWorkload small{"small", "", false, {{text, text}, {text, text}}, 0, {}};
    benchmarking::RealDataWorkload one{"one", "", false, {{text, text}}, 0, {}};
    const std::vector<benchmarking::RealDataWorkload> workloads = {std::move(small), std::move(one)};
    const std::vector<benchmarking::TimedRoutine> routines = {
        {"A", &FakeRoutine<'A', 2>}, {"B", &FakeRoutine<'B', 5>}, {"C", &FakeRoutine<'C', 9>, true}};
    fakeNow = 0;
    turns.clear();
    // Holds done * 10 + total, so 23 means that two of three repetitions are done.
    std::vector<int> told;
    const benchmarking::RealDataSamples samples = benchmarking::TimeRealData(
        routines, workloads, 3, [] { return fakeNow; }, [&told](int done, int total) { told.push_back(done * 10 + total); });
    ASSERT_EQ(samples.size(), 3u);
    const double costs[] = {2, 5, 9};
    for (std::size_t routine = 0; routine < 3; ++routine) {
        // Samples are indexed by routine, workload and repetition. The workloads have two pairs
        // and one pair, yet their figures agree because a sample is the time per call.
        ASSERT_EQ(samples[routine].size(), 2u);
        for (const std::vector<double>& cell : samples[routine])
            EXPECT_EQ(cell, std::vector<double>(3, costs[routine]));
    }
    // Per repetition, each workload walks the routines from the repetition's one on.
    EXPECT_EQ(std::string(turns.begin(), turns.end()), "ABCABC" "BCABCA" "CABCAB");
    EXPECT_EQ(told, (std::vector<int>{13, 23, 33}));
}

// Times elsewhere at a cost per call of its own, failing at the timing given.
class FakeElsewhere final : public benchmarking::TimingElsewhere {
public:
    FakeElsewhere(char name, int cost, int failsAt) : name_(name), cost_(cost), failsAt_(failsAt) {}
    std::optional<std::int64_t> Time(std::size_t, const benchmarking::RealDataWorkload& workload) override
    {
        turns.push_back(name_);
        // The count is raised before the comparison and so starts at 1, which means that a
        // failsAt_ of 0 never matches. The turn is already logged, so a failing one shows too.
        if (++timings_ == failsAt_) {
            failure_ = "failed on " + workload.name + ": test";
            return std::nullopt;
        }
        // The total for two calls per pair: a cost of 7 on two pairs gives 28, which spread over 4
        // calls is 7 again.
        return static_cast<std::int64_t>(cost_ * 2 * workload.pairs.size());
    }
    void Finish(std::span<const benchmarking::RealDataWorkload>) override { ++finished; }
    const std::string& Failure() const override { return failure_; }
    char AlignmentDigit() const override { return '3'; }
    int finished = 0;

private:
    char name_;
    int cost_;
    int failsAt_;
    int timings_ = 0;
    std::string failure_;
};

TEST(RealDataTimingTest, ARoutineTimedElsewhereTakesItsTurnsUntilItFailsAndIsFinishedOnlyIfItDidNot)
{
    static const char text[] = "x";
    std::vector<benchmarking::RealDataWorkload> workloads;
    workloads.push_back({"small", "", false, {{text, text}, {text, text}}, 0, {}});
    // Kept here as well as in the routine list, so that finished can be read after the run.
    const auto kept = std::make_shared<FakeElsewhere>('E', 7, 0);
    const auto failing = std::make_shared<FakeElsewhere>('F', 3, 2);
    std::vector<benchmarking::TimedRoutine> routines = {
        {"A", &FakeRoutine<'A', 2>}, {"E", nullptr, false, kept}, {"F", nullptr, false, failing}};
    fakeNow = 0;
    turns.clear();
    const benchmarking::RealDataSamples samples =
        benchmarking::TimeRealData(routines, workloads, 3, [] { return fakeNow; });
    // F fails at its second timing and is left out of the third repetition (A after A shows once).
    EXPECT_EQ(std::string(turns.begin(), turns.end()), "AEF" "EFA" "E");
    // The vectors are given as count and value: A and E have three samples, F only the one taken
    // before it failed.
    EXPECT_EQ(samples[0][0], std::vector<double>(3, 2));
    EXPECT_EQ(samples[1][0], std::vector<double>(3, 7));
    EXPECT_EQ(samples[2][0], std::vector<double>(1, 3));
    EXPECT_EQ(kept->finished, 1);
    EXPECT_EQ(failing->finished, 0);
}

} // namespace
} // namespace benchmark_test
