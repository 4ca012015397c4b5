#pragma once

#include "benchmark/RealDataSets.h"
#include "candidates/Candidate.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace benchmarking {

// Figures stay meaningful on a shared machine only as medians of many
// repetitions: 21 keep a slow spell of a few seconds out of the median and
// the whole field under 30 s on one processor.
inline constexpr int kRealDataRepetitions = 21;

// A routine the real-data benchmark times: a field entry, a guest, or a
// routine from outside the program (the C library's), which is only shown.
struct TimedRoutine {
    std::string name;
    CandidateFunction function;
    bool outside = false;
};

// The median and the quartiles of a set of samples.
struct Quartiles {
    double lower = 0;
    double median = 0;
    double upper = 0;
};

// The entries' order in repetition `repetition` of `count` entries: repetition
// r starts with entry r modulo count and goes on in index order, so each
// entry is timed first (and last) as often as the others.
std::vector<int> RotatedOrder(int count, int repetition);

// The quartiles by linear interpolation between closest ranks (the method
// spreadsheets and numpy use by default); all zero for no samples.
Quartiles QuartilesOf(std::vector<double> samples);

// The clock the timing reads: nanoseconds from any fixed origin.
using NanosecondClock = std::function<std::int64_t()>;

// Told after each repetition: how many are done of how many.
using RepetitionDone = std::function<void(int done, int total)>;

// Each routine's nanoseconds per call on each workload, one sample per repetition:
// samples[routine][workload][repetition].
using RealDataSamples = std::vector<std::vector<std::vector<double>>>;

// Times every routine on every workload `repetitions` times: repetition r
// walks the workloads in order and, on each, the routines in RotatedOrder(r);
// one timing calls the routine on every pair of the workload in both orders,
// between two reads of the clock. Runs on the calling thread (pin it first).
// A routine that faults ends the timing with std::runtime_error naming it.
RealDataSamples TimeRealData(std::span<const TimedRoutine> routines, std::span<const RealDataWorkload> workloads,
                             int repetitions, const NanosecondClock& clock, const RepetitionDone& done = nullptr);

// The process's monotonic clock.
std::int64_t MonotonicNanoseconds();

} // namespace benchmarking
