/*
 * Checks the gauge that compares two timings of the reference, one from the start of a sweep and
 * one from after it, to tell how far the machine's speed moved. Some tests fill in gauge values by
 * hand and check the drift, its warning limit and the texts built from them. Others run the short
 * timing on the scripted counter and check that it leaves the generator, the edits and the report
 * untouched, or take the starting value from a finished run.
 */
#include "benchmark/NoiseGauge.h"

#include "BenchmarkTestSupport.h"

#include <gtest/gtest.h>

namespace benchmark_test {
namespace {

using benchmark_test::BenchmarkFixture;
using benchmarking::NoiseGauge;

NoiseGauge Gauge(std::int32_t before, std::int32_t after, std::optional<std::string> error = std::nullopt)
{
    NoiseGauge gauge;
    gauge.before = before;
    gauge.after = after;
    gauge.error = std::move(error);
    return gauge;
}

TEST(NoiseGaugeTest, DriftIsTheChangeOfTheReferenceInPercentAndWarnedBeyondTenPercent)
{
    struct Case {
        NoiseGauge gauge;
        double drift;
        bool warned;
    };
    // The limit is exclusive and applies in both directions: 10 percent passes, 11 and -15 warn. A
    // start of 0 cannot be divided by and counts as no drift; so does a gauge with an error, whose
    // 100 and 300 are ignored. From 185 to 191 the drift is 6 * 100 / 185, about 3.24.
    const Case cases[] = {
        {Gauge(100, 100), 0.0, false},  {Gauge(100, 110), 10.0, false},  {Gauge(100, 111), 11.0, true},
        {Gauge(200, 180), -10.0, false}, {Gauge(200, 170), -15.0, true}, {Gauge(185, 191), 600.0 / 185, false},
        {Gauge(0, 50), 0.0, false},     {Gauge(100, 300, "QueryPerformanceCounter failed"), 0.0, false},
    };
    for (const Case& row : cases) {
        EXPECT_DOUBLE_EQ(row.gauge.DriftPercent(), row.drift) << row.gauge.before << " " << row.gauge.after;
        EXPECT_EQ(row.gauge.ExceedsWarningLimit(), row.warned) << row.gauge.before << " " << row.gauge.after;
    }
}

TEST(NoiseGaugeTest, TextsGiveBothResultsAndTheSignedDriftInTheLocale)
{
    EXPECT_EQ(benchmarking::NoiseGaugeText(Gauge(185, 191), '.'),
              "Benchmark All noise gauge: the reference took 185 on the names workload at the start of the sweep and "
              "191 after it, a drift of +3.2%");
    EXPECT_EQ(benchmarking::NoiseGaugeText(Gauge(200, 170), ','),
              "Benchmark All noise gauge: the reference took 200 on the names workload at the start of the sweep and "
              "170 after it, a drift of -15,0% (more than 10,0%)");
    EXPECT_EQ(benchmarking::NoiseGaugeText(Gauge(185, 0, "QueryPerformanceCounter failed"), '.'),
              "Benchmark All noise gauge: the reference could not be timed: QueryPerformanceCounter failed");
    // The warning gives the drift without a sign and says "slower" or "faster" instead, whereas
    // the gauge text above keeps the sign.
    EXPECT_EQ(benchmarking::NoiseWarningText(Gauge(100, 125), '.'),
              "The reference ran 25.0% slower after the sweep than at its start (100 and 125): the machine's speed "
              "changed while the field was timed. Repeat the run, or run it in several rounds (--rounds=N).");
    EXPECT_EQ(benchmarking::NoiseWarningText(Gauge(100, 80), '.').substr(0, 32), "The reference ran 20.0% faster a");
}

class ShortReferenceTiming : public ::testing::Test, public BenchmarkFixture {};

// The names workload's repetitions of 10,000 ticks at a third of the calls
// stand for 30,000 ticks of all of them: 0.03 s weighs 7.65, so 8.
TEST_F(ShortReferenceTiming, TimesTheNamesWorkloadAtAThirdOfItsCallsInTheUnitOfAllAndLeavesWhatTheCommandsSee)
{
    // One draw moves the seed on first, so a reset to the starting value would show up as well as
    // a further draw.
    generator.Draw(255);
    const std::uint32_t seed = generator.Seed();
    window.J1Edit.text = window.J2Edit.text = "kept";
    // Without scaling back to all calls, 0.01 s * 255 = 2.55 would give 3 instead of 8.
    EXPECT_EQ(benchmarking::ShortReferenceTiming(Context({1, 1, 3}).timing), 8);
    EXPECT_EQ(counter.reads, 16) << "the eight repetitions of one workload";
    EXPECT_EQ(generator.Seed(), seed) << "the shared generator draws nothing";
    EXPECT_EQ(window.J1Edit.text, "kept");
    EXPECT_EQ(window.J2Edit.text, "kept");
    EXPECT_EQ(window.ReportRichEdit.LineCount(), 0);
}

TEST_F(ShortReferenceTiming, ACounterErrorPropagates)
{
    counter.readings.emplace_back(std::nullopt);
    // The error leaves as an exception here, while the button command turns the same failure into
    // the record's timingError and a failure line.
    EXPECT_THROW(benchmarking::ShortReferenceTiming(Context().timing), std::runtime_error);
}

TEST(NoiseGaugeTest, StartsFromTheReferencesResultOnTheNamesWorkloadOrItsTimingError)
{
    report::BenchmarkResult run;
    // Three different values, so that a start taken from the wrong workload would be noticed.
    run[report::Workload::MixedStrings].weighted = 65;
    run[report::Workload::PrefixChain].weighted = 64;
    run[report::Workload::Names].weighted = 53;
    NoiseGauge gauge;
    gauge.TakeStart(run);
    EXPECT_EQ(gauge.before, 53);
    EXPECT_FALSE(gauge.error);

    run.timingError = "Tick counter wrapped around";
    NoiseGauge failed;
    failed.TakeStart(run);
    EXPECT_EQ(failed.error, "Tick counter wrapped around");
}

} // namespace
} // namespace benchmark_test
