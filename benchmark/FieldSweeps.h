#pragma once

#include "benchmark/BenchmarkContext.h"

#include <functional>

namespace benchmarking {

// The commands that repeat Benchmark. Those that walk the field select every
// entry of FunctionSelectionRadioGroup in turn, whose click handler makes it
// the current candidate.

// Benchmark All: one Benchmark run per entry, repainting after each, then
// writeResultFile (the benchmark result file) once the caption is restored.
// An error from writeResultFile propagates.
void BenchmarkAllButtonClick(const BenchmarkContext& context, const std::function<void()>& writeResultFile);

// Bench Test: five sweeps over the field, each followed by one more run of
// the entry whose index is the sweep's number.
void BenchTestButtonClick(const BenchmarkContext& context);

// Spread Test: twenty Benchmark runs of the current candidate.
void SpreadTestButtonClick(const BenchmarkContext& context);

} // namespace benchmarking
