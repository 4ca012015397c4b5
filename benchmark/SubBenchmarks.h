#pragma once

#include "benchmark/BenchmarkContext.h"
#include "benchmark/PairLoops.h"
#include "report/ReportLines.h"

#include <cstdint>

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

// Each times its workload on the current candidate, writes the last results
// of the two argument orders into J1Edit and J2Edit and returns the
// repetitions' ticks with the weighted time. The prefix-chain sub-benchmark
// first rebuilds its set from the generator, outside the timing. Errors propagate (see TimeRepetitions).
report::WorkloadTiming MixedStringSubBenchmark(const BenchmarkContext& context);
report::WorkloadTiming PrefixChainSubBenchmark(const BenchmarkContext& context);
report::WorkloadTiming NameSubBenchmark(const BenchmarkContext& context);

} // namespace benchmarking
