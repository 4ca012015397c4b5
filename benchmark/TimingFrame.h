#pragma once

#include "benchmark/PairLoops.h"
#include "platform/PerformanceCounter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace benchmarking {

inline constexpr int kRepetitions = 8;

// Counter ticks of each repetition, in order.
using ElapsedCounts = std::array<std::int64_t, kRepetitions>;

// The thread CPU time of each repetition in nanoseconds, in order; empty
// when the counter has no CPU clock or a read of it failed.
using CpuTimes = std::vector<std::int64_t>;

// Runs the loops kRepetitions times, reading the counter right before and
// after each run. A failed read throws std::runtime_error("QueryPerformanceCounter
// failed"), a negative difference std::runtime_error("Tick counter wrapped
// around"), a processor fault in the candidate platform::HardwareFault.
// Given cpuTimes, the thread CPU clock is read before the start read and
// after the end read, so the instructions between those two stay the same.
ElapsedCounts TimeRepetitions(platform::PerformanceCounter& counter, CandidateFunction candidate,
                              const PairLoops& loops, CallResults& results, CpuTimes* cpuTimes = nullptr);

// The smallest count in seconds times weight, rounded to the nearest integer
// with halves going to the even neighbour. A result outside the 32-bit range
// (a zero frequency among them) throws std::runtime_error("Invalid floating
// point operation").
std::int32_t WeightedTime(const ElapsedCounts& elapsed, std::int64_t frequency, double weight);

} // namespace benchmarking
