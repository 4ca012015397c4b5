#pragma once

#include "benchmark/TimingContext.h"
#include "report/ReportLines.h"

#include <cstdint>
#include <optional>
#include <string>

namespace benchmarking {

// A drift of the reference beyond this many percent (either way) is warned of.
inline constexpr double kNoiseWarningPercent = 10.0;

// The workload the gauge watches: the names, which fit the first-level data
// cache and so are free of the prefix chain's slow spells.
inline constexpr report::Workload kNoiseGaugeWorkload = report::Workload::Names;

// The gauge's timing after the sweep walks the workload's set this many
// times fewer (the program's 3000 walks of the names divide evenly).
inline constexpr int kNoiseGaugeShortening = 3;

// The reference routine's speed at the start of a Benchmark All and right
// after it: on a shared machine a slow spell moves every entry timed in it,
// and the reference's drift shows how far the machine's speed moved during
// the run. The start is the reference's own run, entry 0 of the sweep; the
// end one short timing of the same workload.
struct NoiseGauge {
    // The reference's result on the gauge's workload, as its result line
    // would show it: from its run in the sweep, and from the timing after.
    std::int32_t before = 0;
    std::int32_t after = 0;
    // Set when the reference could not be timed; its message.
    std::optional<std::string> error;

    // Takes the reference's run in the sweep as the start: its result on the
    // gauge's workload, or its timing error.
    void TakeStart(const report::BenchmarkResult& referenceRun);

    // 100 * (after - before) / before; 0 without two results to compare.
    double DriftPercent() const;
    bool ExceedsWarningLimit() const;
};

// The reference timed on the gauge's workload with a kNoiseGaugeShortening-th
// of its walks (all of them when there are fewer), its result scaled to all
// walks, comparable with the workload's result in a Benchmark run. It draws
// nothing from the shared generator. Errors propagate (see TimeRepetitions).
std::int32_t ShortReferenceTiming(const TimingContext& context);

// "Benchmark All noise gauge: the reference took 53 on the names workload at
// the start of the sweep and 54 after it, a drift of +1.9%", with " (more than
// 10%)" beyond the limit, or the error that kept it from being timed.
std::string NoiseGaugeText(const NoiseGauge& gauge, char decimalSeparator);

// The window's warning after a run beyond the limit.
std::string NoiseWarningText(const NoiseGauge& gauge, char decimalSeparator);

} // namespace benchmarking
