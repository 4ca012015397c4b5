#include "benchmark/SubBenchmarks.h"

#include "benchmark/TimingFrame.h"
#include "registry/CandidateRegistry.h"

#include <string>
#include <utility>

namespace benchmarking {
namespace {

report::WorkloadTiming TimeOnCurrentCandidate(const BenchmarkContext& context, const PairLoops& loops, double weight)
{
    CallResults results;
    CpuTimes cpuTimes;
    const ElapsedCounts elapsed =
        TimeRepetitions(context.counter, registry::CurrentCandidate(), loops, results, &cpuTimes);
    context.window.J1Edit.text = std::to_string(results.firstOrder);
    context.window.J2Edit.text = std::to_string(results.reverseOrder);
    return {{elapsed.begin(), elapsed.end()}, WeightedTime(elapsed, context.frequency, weight), std::move(cpuTimes)};
}

} // namespace

PairLoops MixedStringLoops(const DataSets& dataSets, int outerCount)
{
    // The second index stops one short of the first: entry 79 is only ever string j.
    return {dataSets.MixedStrings(), 1, kMixedStringCount - 1, 1, kMixedStringCount - 2, outerCount};
}

PairLoops PrefixChainLoops(const DataSets& dataSets, int outerCount)
{
    return {dataSets.PrefixChain(), 0, kPrefixChainCount - 1, 0, kPrefixChainCount - 1, outerCount};
}

PairLoops NameLoops(const DataSets& dataSets, int outerCount)
{
    return {dataSets.Names(), 1, kNameCount - 1, 1, kNameCount - 1, outerCount};
}

report::WorkloadTiming MixedStringSubBenchmark(const BenchmarkContext& context)
{
    return TimeOnCurrentCandidate(context, MixedStringLoops(context.dataSets, context.outerCounts.mixedStrings),
                                  kMixedStringWeight);
}

report::WorkloadTiming PrefixChainSubBenchmark(const BenchmarkContext& context)
{
    context.dataSets.RebuildPrefixChain(context.generator);
    return TimeOnCurrentCandidate(context, PrefixChainLoops(context.dataSets, context.outerCounts.prefixChain),
                                  kPrefixChainWeight);
}

report::WorkloadTiming NameSubBenchmark(const BenchmarkContext& context)
{
    return TimeOnCurrentCandidate(context, NameLoops(context.dataSets, context.outerCounts.names), kNameWeight);
}

} // namespace benchmarking
