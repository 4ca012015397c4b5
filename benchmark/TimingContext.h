#pragma once

#include "benchmark/DataSets.h"
#include "candidates/Candidate.h"
#include "platform/PerformanceCounter.h"

#include <cstdint>

namespace benchmarking {

// How often each workload walks its set per repetition.
struct OuterCounts {
    int mixedStrings = 3000;
    int prefixChain = 10;
    int names = 3000;
};

// The counts every measurement of the program uses; tests shrink them.
inline constexpr OuterCounts kOuterCounts{};

// What timing the workloads needs, all owned by the program: the counter and
// its frequency (read once at start-up), the data sets and the shared
// generator; and the routine the workloads time, which each run names.
struct TimingContext {
    platform::PerformanceCounter& counter;
    std::int64_t frequency;
    DataSets& dataSets;
    validation::RandomGenerator& generator;
    OuterCounts outerCounts = kOuterCounts;
    CandidateFunction entry = nullptr;
};

} // namespace benchmarking
