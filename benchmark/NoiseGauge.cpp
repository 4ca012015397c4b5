/*
 * Gauges how far the machine's speed drifts during a sweep by comparing two timings of a reference
 * on the names workload, and words the outcome. TakeStart must come first, as it sets either the
 * error or the start value; the drift, the limit check and the texts then read that state together
 * with the later timing.
 */
#include "benchmark/NoiseGauge.h"

#include "benchmark/SubBenchmarks.h"
#include "benchmark/TimingFrame.h"
#include "candidates/StrIComp.h"
#include "platform/Locale.h"

#include <cmath>

namespace benchmarking {
namespace {

std::string SignedPercent(double percent, char decimalSeparator)
{
    // The sign is written separately from the magnitude, so a drift of zero gets a plus.
    std::string text(1, percent >= 0 ? '+' : '-');
    text += platform::FormatOneDecimal(std::fabs(percent), decimalSeparator);
    text += '%';
    return text;
}

} // namespace

void NoiseGauge::TakeStart(const report::BenchmarkResult& referenceRun)
{
    if (referenceRun.timingError)
        error = referenceRun.timingError;
    else
        before = referenceRun[kNoiseGaugeWorkload].weighted;
}

// Positive means slower: 2000 before and 2100 after give 100 * 100 / 2000 = 5. Without a usable
// start value the result is 0, which also avoids dividing by zero.
double NoiseGauge::DriftPercent() const
{
    if (error || before <= 0)
        return 0.0;
    // The cast makes the subtraction and division run in floating point, so the difference cannot
    // overflow an integer and fractions survive.
    return 100.0 * (static_cast<double>(after) - before) / before;
}

bool NoiseGauge::ExceedsWarningLimit() const
{
    return std::fabs(DriftPercent()) > kNoiseWarningPercent;
}

std::int32_t ShortReferenceTiming(const TimingContext& context)
{
    static_assert(kNoiseGaugeWorkload == report::Workload::Names, "the loops and the weight are the names'");
    const int walks = context.outerCounts.names;
    // Too few walks to shorten would give 0 and time nothing, so the full count is kept then.
    const int shortWalks = walks / kNoiseGaugeShortening > 0 ? walks / kNoiseGaugeShortening : walks;
    // Taken from the walks really made, which makes up for the truncated division: 25 walks
    // shortened by 10 leave 2, scaled by 12.5.
    const double scale = shortWalks > 0 ? static_cast<double>(walks) / shortWalks : 1.0;
    CallResults results;
    const ElapsedCounts elapsed =
        TimeRepetitions(context.counter, &StrIComp, NameLoops(context.dataSets, shortWalks), results);
    return WeightedTime(elapsed, context.frequency, kNameWeight * scale);
}

std::string NoiseGaugeText(const NoiseGauge& gauge, char decimalSeparator)
{
    if (gauge.error)
        return "Benchmark All noise gauge: the reference could not be timed: " + *gauge.error;
    std::string text = "Benchmark All noise gauge: the reference took " + std::to_string(gauge.before) + " on the " +
                       std::string(report::kWorkloadNames[static_cast<std::size_t>(kNoiseGaugeWorkload)]) +
                       " workload at the start of the sweep and " + std::to_string(gauge.after) +
                       " after it, a drift of " + SignedPercent(gauge.DriftPercent(), decimalSeparator);
    if (gauge.ExceedsWarningLimit())
        text += " (more than " + platform::FormatOneDecimal(kNoiseWarningPercent, decimalSeparator) + "%)";
    return text;
}

// Checks neither the limit nor the error, so it suits a gauge for which ExceedsWarningLimit is
// true.
std::string NoiseWarningText(const NoiseGauge& gauge, char decimalSeparator)
{
    const double drift = gauge.DriftPercent();
    std::string text = "The reference ran ";
    text += platform::FormatOneDecimal(std::fabs(drift), decimalSeparator);
    text += drift >= 0 ? "% slower" : "% faster";
    text += " after the sweep than at its start (" + std::to_string(gauge.before) + " and " +
            std::to_string(gauge.after) +
            "): the machine's speed changed while the field was timed. Repeat the run, or run it in several "
            "rounds (--rounds=N).";
    return text;
}

} // namespace benchmarking
