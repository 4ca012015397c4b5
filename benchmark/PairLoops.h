#pragma once

#include "candidates/Candidate.h"

#include <cstdint>

namespace benchmarking {

// One repetition of a workload: outerCount times, for every first index j and
// every second index k (both ranges inclusive), compare string j with string
// k and then string k with string j.
struct PairLoops {
    const char* const* strings;
    int firstFrom;
    int firstTo;
    int secondFrom;
    int secondTo;
    int outerCount;
};

// The last result of each argument order.
struct CallResults {
    std::int32_t firstOrder = 0;
    std::int32_t reverseOrder = 0;
};

// Runs the loops once on the candidate and leaves the last two results in
// results. This is the timed code: it holds only the loops, the two pointer
// fetches and the two calls, and allocates nothing. It is kept out of line
// and aligned to 64 bytes, so that code placed elsewhere in the program
// cannot shift the per-call cost of every measurement.
[[gnu::noinline, gnu::aligned(64)]] void RunPairLoops(CandidateFunction candidate, const PairLoops& loops,
                                                      CallResults& results);

} // namespace benchmarking
