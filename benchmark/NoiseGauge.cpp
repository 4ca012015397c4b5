#include "benchmark/NoiseGauge.h"

#include "benchmark/SubBenchmarks.h"
#include "benchmark/TimingFrame.h"
#include "candidates/StrIComp.h"
#include "platform/Locale.h"
#include "validation/RandomGenerator.h"

#include <cmath>

namespace benchmarking {
namespace {

std::string SignedPercent(double percent, char decimalSeparator)
{
    std::string text(1, percent >= 0 ? '+' : '-');
    text += platform::FormatOneDecimal(std::fabs(percent), decimalSeparator);
    text += '%';
    return text;
}

} // namespace

double NoiseGauge::DriftPercent() const
{
    if (error || before <= 0)
        return 0.0;
    return 100.0 * (static_cast<double>(after) - before) / before;
}

bool NoiseGauge::ExceedsWarningLimit() const
{
    return std::fabs(DriftPercent()) > kNoiseWarningPercent;
}

std::int32_t ReferenceTotal(const TimingContext& context)
{
    validation::RandomGenerator generator = context.generator;
    context.dataSets.RebuildPrefixChain(generator);
    CallResults results;
    const auto time = [&](const PairLoops& loops, double weight) {
        return std::int64_t{
            WeightedTime(TimeRepetitions(context.counter, &StrIComp, loops, results), context.frequency, weight)};
    };
    const OuterCounts& counts = context.outerCounts;
    const std::int64_t total = time(MixedStringLoops(context.dataSets, counts.mixedStrings), kMixedStringWeight) +
                               time(PrefixChainLoops(context.dataSets, counts.prefixChain), kPrefixChainWeight) +
                               time(NameLoops(context.dataSets, counts.names), kNameWeight);
    // Wrapped to 32 bits as a result line's total is.
    return static_cast<std::int32_t>(total);
}

std::string NoiseGaugeText(const NoiseGauge& gauge, char decimalSeparator)
{
    if (gauge.error)
        return "Benchmark All noise gauge: the reference could not be timed: " + *gauge.error;
    std::string text = "Benchmark All noise gauge: the reference took " + std::to_string(gauge.before) +
                       " before the sweep and " + std::to_string(gauge.after) + " after it, a drift of " +
                       SignedPercent(gauge.DriftPercent(), decimalSeparator);
    if (gauge.ExceedsWarningLimit())
        text += " (more than " + platform::FormatOneDecimal(kNoiseWarningPercent, decimalSeparator) + "%)";
    return text;
}

std::string NoiseWarningText(const NoiseGauge& gauge, char decimalSeparator)
{
    const double drift = gauge.DriftPercent();
    std::string text = "The reference ran ";
    text += platform::FormatOneDecimal(std::fabs(drift), decimalSeparator);
    text += drift >= 0 ? "% slower" : "% faster";
    text += " after the sweep than before it (" + std::to_string(gauge.before) + " and " +
            std::to_string(gauge.after) +
            "): the machine's speed changed while the field was timed. Repeat the run, or run it in several "
            "rounds (--rounds=N).";
    return text;
}

} // namespace benchmarking
