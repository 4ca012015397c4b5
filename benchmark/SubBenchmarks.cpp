/*
 * Times one candidate on three string sets and turns each timing into a weighted figure. Each
 * sub-benchmark forms the loops over its set and passes them to one shared routine, which times
 * them, checks the results, tells the callback and returns the figures. The context's entry
 * defaults to null, so the caller must set it first.
 */
#include "benchmark/SubBenchmarks.h"

#include "benchmark/ResultCheck.h"
#include "benchmark/TimingFrame.h"

#include <utility>

namespace benchmarking {
namespace {

report::WorkloadTiming TimeOnEntry(const TimingContext& context, const PairLoops& loops, double weight,
                                   const WorkloadTimed& onTimed)
{
    CallResults results;
    CpuTimes cpuTimes;
    const ElapsedCounts elapsed = TimeRepetitions(context.counter, context.entry, loops, results, &cpuTimes);
    // A routine that answers otherwise while timed gets no figure.
    CheckPairResults(context.entry, loops, results);
    // Reached only when the check has not thrown, so a wrong sign means no callback.
    onTimed(results);
    // The fastest repetition alone sets the figure: 20,000,000 ticks at 10,000,000 per second are
    // 2 s, which weight 258 makes 516.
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
    // Both bounds are inclusive, hence the count less one.
    return {dataSets.PrefixChain(), 0, kPrefixChainCount - 1, 0, kPrefixChainCount - 1, outerCount};
}

PairLoops NameLoops(const DataSets& dataSets, int outerCount)
{
    return {dataSets.Names(), 1, kNameCount - 1, 1, kNameCount - 1, outerCount};
}

report::WorkloadTiming MixedStringSubBenchmark(const TimingContext& context, const WorkloadTimed& onTimed)
{
    return TimeOnEntry(context, MixedStringLoops(context.dataSets, context.outerCounts.mixedStrings),
                                  kMixedStringWeight, onTimed);
}

report::WorkloadTiming PrefixChainSubBenchmark(const TimingContext& context, const WorkloadTimed& onTimed)
{
    // Must precede the timing, so that the timed runs and the check after them compare the same
    // strings.
    context.dataSets.RebuildPrefixChain(context.generator);
    return TimeOnEntry(context, PrefixChainLoops(context.dataSets, context.outerCounts.prefixChain),
                                  kPrefixChainWeight, onTimed);
}

report::WorkloadTiming NameSubBenchmark(const TimingContext& context, const WorkloadTimed& onTimed)
{
    return TimeOnEntry(context, NameLoops(context.dataSets, context.outerCounts.names), kNameWeight,
                                  onTimed);
}

} // namespace benchmarking
