#pragma once

#include "benchmark/PairLoops.h"
#include "benchmark/TimingContext.h"
#include "report/ReportLines.h"

#include <cstdint>
#include <functional>

namespace benchmarking {

// Weights turning each workload's seconds into its result: the result's unit
// is 1/258, 1/325 and 1/255 of a second.
inline constexpr double kMixedStringWeight = 258.0;
inline constexpr double kPrefixChainWeight = 325.0;
inline constexpr double kNameWeight = 255.0;

// The loops of each workload over its set (entries 0 of the mixed-string and
// name sets never take part; the prefix chain is walked whole).
PairLoops MixedStringLoops(const DataSets& dataSets, int outerCount);
PairLoops PrefixChainLoops(const DataSets& dataSets, int outerCount);
PairLoops NameLoops(const DataSets& dataSets, int outerCount);

// Told, as a workload's timing ends, the last results of its two argument orders.
using WorkloadTimed = std::function<void(const CallResults& lastResults)>;

// Each times its workload on the context's entry, tells onTimed the last
// results of the two argument orders and returns the repetitions' ticks with
// the weighted time, once its results on every pair have the reference's
// signs (see CheckPairResults). The prefix-chain sub-benchmark first rebuilds
// its set from the generator, outside the timing. Errors propagate (see
// TimeRepetitions and CheckPairResults).
report::WorkloadTiming MixedStringSubBenchmark(const TimingContext& context, const WorkloadTimed& onTimed);
report::WorkloadTiming PrefixChainSubBenchmark(const TimingContext& context, const WorkloadTimed& onTimed);
report::WorkloadTiming NameSubBenchmark(const TimingContext& context, const WorkloadTimed& onTimed);

} // namespace benchmarking
