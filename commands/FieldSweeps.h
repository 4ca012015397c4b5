#pragma once

#include "benchmark/NoiseGauge.h"
#include "commands/BenchmarkContext.h"

#include <functional>
#include <optional>
#include <string>

namespace commands {

// The commands that repeat Benchmark. Those that walk the field select every
// entry of FunctionSelectionRadioGroup in turn, whose click handler makes it
// the current candidate. Each returns the first error the report sort or the
// analyses raised on the way (see ShowBenchmarkResult); the runs went on.

// What a Benchmark All leaves besides the report.
struct BenchmarkAllOutcome {
    benchmarking::NoiseGauge noise;
    std::optional<std::string> analysisError;
};

// Benchmark All: with one round, one Benchmark run per entry, repainting
// after each; with more, that many sweeps over the field, forwards,
// backwards and so on, each entry keeping per workload its fastest result of
// all sweeps (and every repetition), and then one result line per entry in
// list order as its Benchmark run shows it; the reference's first run, entry
// 0's, starts the noise gauge and one short timing of the reference after the
// sweeps ends it; then writeResultFile (the benchmark result file) once the
// caption is restored. An error from writeResultFile propagates.
BenchmarkAllOutcome BenchmarkAllButtonClick(const BenchmarkContext& context, int rounds,
                                            const std::function<void()>& writeResultFile);

// Bench Test: five sweeps over the field, each followed by one more run of
// the entry whose index is the sweep's number.
std::optional<std::string> BenchTestButtonClick(const BenchmarkContext& context);

// Spread Test: twenty Benchmark runs of the current candidate.
std::optional<std::string> SpreadTestButtonClick(const BenchmarkContext& context);

} // namespace commands
