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

TEST(NoiseGaugeTest, TextsGiveBothTotalsAndTheSignedDriftInTheLocale)
{
    EXPECT_EQ(benchmarking::NoiseGaugeText(Gauge(185, 191), '.'),
              "Benchmark All noise gauge: the reference took 185 before the sweep and 191 after it, a drift of +3.2%");
    EXPECT_EQ(benchmarking::NoiseGaugeText(Gauge(200, 170), ','),
              "Benchmark All noise gauge: the reference took 200 before the sweep and 170 after it, a drift of "
              "-15,0% (more than 10,0%)");
    EXPECT_EQ(benchmarking::NoiseGaugeText(Gauge(185, 0, "QueryPerformanceCounter failed"), '.'),
              "Benchmark All noise gauge: the reference could not be timed: QueryPerformanceCounter failed");
    EXPECT_EQ(benchmarking::NoiseWarningText(Gauge(100, 125), '.'),
              "The reference ran 25.0% slower after the sweep than before it (100 and 125): the machine's speed "
              "changed while the field was timed. Repeat the run, or run it in several rounds (--rounds=N).");
    EXPECT_EQ(benchmarking::NoiseWarningText(Gauge(100, 80), '.').substr(0, 32), "The reference ran 20.0% faster a");
}

class ReferenceTotal : public ::testing::Test, public BenchmarkFixture {};

TEST_F(ReferenceTotal, TimesTheThreeWorkloadsAndLeavesWhatTheCommandsSee)
{
    generator.Draw(255);
    const std::uint32_t seed = generator.Seed();
    window.J1Edit.text = window.J2Edit.text = "kept";
    // The counter's usual 10,000 ticks a repetition weigh 3 on every workload.
    EXPECT_EQ(benchmarking::ReferenceTotal(Context({1, 1, 1}).timing), 9);
    EXPECT_EQ(counter.reads, 48);
    EXPECT_EQ(generator.Seed(), seed) << "the shared generator draws nothing";
    EXPECT_EQ(window.J1Edit.text, "kept");
    EXPECT_EQ(window.J2Edit.text, "kept");
    EXPECT_EQ(window.ReportRichEdit.LineCount(), 0);
}

TEST_F(ReferenceTotal, ACounterErrorPropagates)
{
    counter.readings.emplace_back(std::nullopt);
    EXPECT_THROW(benchmarking::ReferenceTotal(Context().timing), std::runtime_error);
}

} // namespace
} // namespace benchmark_test
