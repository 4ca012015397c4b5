#pragma once

#include "benchmark/RealDataTiming.h"
#include "report/RealDataRun.h"

#include <span>
#include <vector>

namespace commands {

// The name of the C library's routine in the table: timed beside the
// entries for comparison, never validated and never a winner.
inline constexpr const char* kOutsideRoutineName = "C library strcasecmp";

// Every entry of the list in index order (the field, then the guests, each
// timed in a process of its own), then
// our vector routines this processor runs (those --modern has not made
// entries already), then the C library's strcasecmp as an outside row.
std::vector<benchmarking::TimedRoutine> RealDataRoutines();

// The run record of timed samples (see TimeRealData): each cell's
// repetitions in order and their quartiles; a routine timed elsewhere that
// failed gets its failure instead.
report::RealDataRun SummarizeRealData(std::span<const benchmarking::TimedRoutine> routines,
                                      std::span<const benchmarking::RealDataWorkload> workloads,
                                      const benchmarking::RealDataSamples& samples);

// The real-data benchmark: builds the workloads, pins the calling thread to
// one processor, times the routines kRealDataRepetitions times and returns
// the record.
report::RealDataRun RunRealDataBenchmark(std::span<const benchmarking::TimedRoutine> routines,
                                         const benchmarking::RepetitionDone& done = nullptr);

} // namespace commands
