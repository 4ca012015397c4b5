#pragma once

#include "benchmark/TimingContext.h"

#include <cstdint>
#include <optional>
#include <string>

namespace benchmarking {

// A drift of the reference beyond this many percent (either way) is warned of.
inline constexpr double kNoiseWarningPercent = 10.0;

// The reference routine timed right before and right after a Benchmark All:
// on a shared machine a slow spell moves every entry timed in it, and the
// reference's drift shows how far the machine's speed moved during the run.
struct NoiseGauge {
    // The reference's totals, as its result line would show them.
    std::int32_t before = 0;
    std::int32_t after = 0;
    // Set when the reference could not be timed; its message.
    std::optional<std::string> error;

    // 100 * (after - before) / before; 0 without two totals to compare.
    double DriftPercent() const;
    bool ExceedsWarningLimit() const;
};

// The reference's total on the three workloads of a Benchmark run. It tells
// no one of its workloads' results and leaves the shared generator's seed as
// it was (the prefix chain is rebuilt from a copy), so the commands draw what
// they would draw without it. Errors propagate (see TimeRepetitions).
std::int32_t ReferenceTotal(const TimingContext& context);

// "Benchmark All noise gauge: the reference took 185 before the sweep and 191
// after it, a drift of +3.2%", with " (more than 10%)" beyond the limit, or
// the error that kept it from being timed.
std::string NoiseGaugeText(const NoiseGauge& gauge, char decimalSeparator);

// The window's warning after a run beyond the limit.
std::string NoiseWarningText(const NoiseGauge& gauge, char decimalSeparator);

} // namespace benchmarking
