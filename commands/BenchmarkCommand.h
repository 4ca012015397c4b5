#pragma once

#include "benchmark/SubBenchmarks.h"
#include "commands/BenchmarkContext.h"
#include "report/ReportLines.h"

#include <optional>
#include <string>

namespace commands {

// Times the three workloads on timing.entry into result, telling
// onTimed each one's last results of the two argument orders as it ends; a
// failing one leaves its message in result.timingError and the ones after it
// untimed. The total is set when all three are timed.
void TimeWorkloads(const benchmarking::TimingContext& timing, const benchmarking::WorkloadTimed& onTimed,
                   report::BenchmarkResult& result);

// Times the current candidate, the selected entry, on the three workloads
// (writing J1Edit and J2Edit as each workload ends): the run's record, a
// timing error in its timingError.
report::BenchmarkResult TimeSelectedEntry(const BenchmarkContext& context);

// Shows a timed run: a good one as its total in RuntimeEdit and its result
// line, then the report sort and both spread analyses; a failed timing as
// the failure line, and nothing else. An error of the analyses (two totals
// of 0 for one name) does not make the timing a failure: the result line
// stands and the error's message goes into the record's analysisError.
// Either way context.onResult is told of the record.
void ShowBenchmarkResult(const BenchmarkContext& context, report::BenchmarkResult& result);

// Benchmark: TimeSelectedEntry, then ShowBenchmarkResult, the caption
// "Running" meanwhile. Returns the run's record.
report::BenchmarkResult BenchmarkButtonClick(const BenchmarkContext& context);

// Throws std::runtime_error(message) when there is a message: an error of the
// analyses, raised by the handler once its command has shown every result.
void RaiseAnalysisError(const std::optional<std::string>& message);

} // namespace commands
