/*
 * Times comparison routines on the real-data workloads and reduces the samples to quartiles.
 * TimeRealData goes through repetitions, workloads and routines in that order and stores
 * nanoseconds per call. A routine is timed here through TimePairs, under the fault guard, or
 * handed to its elsewhere object. A fault here is rethrown as an error and ends the timing, while
 * a failure elsewhere only stops that routine's samples.
 */
#include "benchmark/RealDataTiming.h"

#include "platform/FaultGuard.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace benchmarking {
namespace {

// Calls the routine on every pair in both orders; the signs are summed so
// that no call can be left out. Out of line and aligned to 64 bytes, so that
// code placed elsewhere in the program cannot shift the cost per call.
[[gnu::noinline, gnu::aligned(64)]] std::int64_t CallOnPairs(CandidateFunction function, std::span<const StringPair> pairs)
{
    // Counts negative results: a routine that orders consistently adds 1 for a differing pair and
    // 0 for an equal one.
    std::int64_t signs = 0;
    for (const StringPair& pair : pairs) {
        signs += function(pair.first, pair.second) < 0;
        signs += function(pair.second, pair.first) < 0;
    }
    return signs;
}

double Interpolated(const std::vector<double>& sorted, double rank)
{
    // The rank must lie between 0 and size - 1, and sorted must not be empty. The minimum below
    // keeps the upper neighbour in range at the last rank.
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (rank - static_cast<double>(below));
}

// Times the routine here; a fault ends the whole timing.
double TimedHere(const TimedRoutine& timed, const RealDataWorkload& workload, const NanosecondClock& clock)
{
    try {
        const PairsTiming timing = TimePairs(timed.function, workload.pairs, clock);
        return static_cast<double>(timing.nanoseconds);
    } catch (const platform::HardwareFault& fault) {
        throw std::runtime_error(timed.name + " failed on " + workload.name + ": " + fault.what());
    }
}

} // namespace

std::vector<int> RotatedOrder(int count, int repetition)
{
    // Starts one routine later each repetition, so no routine always runs first: count 3 and
    // repetition 1 give 1, 2, 0. A count of zero or less gives an empty order.
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int step = 0; step < count; ++step)
        order.push_back((repetition + step) % count);
    return order;
}

Quartiles QuartilesOf(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::ranges::sort(samples);
    // Ranks run from 0 to size - 1: for 10, 20, 30, 40 they are 0.75, 1.5 and 2.25, giving 17.5,
    // 25 and 32.5.
    const double last = static_cast<double>(samples.size() - 1);
    return {Interpolated(samples, last * 0.25), Interpolated(samples, last * 0.5), Interpolated(samples, last * 0.75)};
}

PairsTiming TimePairs(CandidateFunction function, std::span<const StringPair> pairs, const NanosecondClock& clock)
{
    PairsTiming timing;
    std::int64_t start = 0;
    std::int64_t end = 0;
    // The guarded body owns nothing: a fault abandons it without unwinding.
    platform::RunUnderFaultGuard([&] {
        // Reading the clock inside the guarded body keeps the guard's own set-up out of the time.
        start = clock();
        timing.negatives = CallOnPairs(function, pairs);
        end = clock();
    });
    timing.nanoseconds = end - start;
    return timing;
}

RealDataSamples TimeRealData(std::span<const TimedRoutine> routines, std::span<const RealDataWorkload> workloads,
                             int repetitions, const NanosecondClock& clock, const RepetitionDone& done)
{
    // Indexed by routine, then workload, in the callers' order, whatever the rotation.
    RealDataSamples samples(routines.size(), std::vector<std::vector<double>>(workloads.size()));
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        const std::vector<int> order = RotatedOrder(static_cast<int>(routines.size()), repetition);
        for (std::size_t workload = 0; workload < workloads.size(); ++workload) {
            // Each pair is called in both orders, hence two calls per pair.
            const double calls = 2.0 * static_cast<double>(workloads[workload].pairs.size());
            for (const int routine : order) {
                const TimedRoutine& timed = routines[static_cast<std::size_t>(routine)];
                // Stays empty for a routine whose elsewhere object has reported a failure, so its
                // sample lists can be shorter than the others.
                std::optional<double> nanoseconds;
                if (!timed.elsewhere)
                    nanoseconds = TimedHere(timed, workloads[workload], clock);
                else if (timed.elsewhere->Failure().empty())
                    nanoseconds = timed.elsewhere->Time(workload, workloads[workload]);
                if (nanoseconds)
                    samples[static_cast<std::size_t>(routine)][workload].push_back(*nanoseconds / calls);
            }
        }
        if (done)
            done(repetition + 1, repetitions);
    }
    // Reached only after every repetition; an error from TimedHere skips it.
    for (const TimedRoutine& timed : routines)
        if (timed.elsewhere && timed.elsewhere->Failure().empty())
            timed.elsewhere->Finish(workloads);
    return samples;
}

std::int64_t MonotonicNanoseconds()
{
    std::timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying, so the product is computed in 64 bits. Only differences between
    // two readings mean anything.
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

} // namespace benchmarking
