#pragma once

#include "benchmark/BenchmarkContext.h"
#include "report/ReportLines.h"

namespace benchmarking {

// Benchmark: times the current candidate on the three workloads and appends
// its result line, then sorts the report and runs both spread analyses. Any
// error on the way is recorded as a failure line and goes no further.
// Returns the run's record, which context.onResult is told of too; a timing
// error is in its timingError.
report::BenchmarkResult BenchmarkButtonClick(const BenchmarkContext& context);

} // namespace benchmarking
