#pragma once

#include "benchmark/BenchmarkContext.h"

#include <functional>

namespace benchmarking {

// The commands of the benchmark and analysis buttons. Each acts on the
// window in the context; the ones that walk the field select every entry of
// FunctionSelectionRadioGroup in turn, whose click handler makes it the
// current candidate.

// Benchmark: times the current candidate on the three workloads and appends
// its result line, then sorts the report and runs both spread analyses. Any
// error on the way is recorded as a failure line and goes no further.
void BenchmarkButtonClick(const BenchmarkContext& context);

// Benchmark All: one Benchmark run per entry, repainting after each, then
// writeResultFile (the benchmark result file) once the caption is restored.
// An error from writeResultFile propagates.
void BenchmarkAllButtonClick(const BenchmarkContext& context, const std::function<void()>& writeResultFile);

// Bench Test: five sweeps over the field, each followed by one more run of
// the entry whose index is the sweep's number.
void BenchTestButtonClick(const BenchmarkContext& context);

// Spread Test: twenty Benchmark runs of the current candidate.
void SpreadTestButtonClick(const BenchmarkContext& context);

// Clean Results: keeps the first line of every display name, then runs both
// spread analyses. Errors from the analyses propagate.
void CleanResultsButtonClick(ui::MainWindow& window, const platform::Locale& locale);

// Align Check: appends an alignment line per entry, then shows on red the
// algorithm name of the last line whose first four same-algorithm lines
// (itself included) repeat an alignment digit; empty on green otherwise.
void AlignCheckButtonClick(ui::MainWindow& window);

} // namespace benchmarking
