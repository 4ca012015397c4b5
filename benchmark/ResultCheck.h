#pragma once

#include "benchmark/PairLoops.h"
#include "candidates/Candidate.h"

namespace benchmarking {

// Checks, after a workload's timed runs and outside them, that the
// candidate's results have the reference's signs on every pair the loops
// compare, in both orders, and that the timed runs' last results (timedLast)
// have them on the last pair. Each checked call goes through RunPairLoops
// over that one pair, the very code and call site the timing runs, so a
// routine cannot tell the check from the timing by where it is called from.
// A wrong sign throws std::runtime_error("Function returned a wrong result
// in Benchmark String1: <first> String2: <second>"); a processor fault in
// the candidate is thrown as platform::HardwareFault.
void CheckPairResults(CandidateFunction candidate, const PairLoops& loops, const CallResults& timedLast);

} // namespace benchmarking
