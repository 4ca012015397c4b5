#include "benchmark/TimingFrame.h"

#include "platform/FaultGuard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace benchmarking {
namespace {

std::int64_t ReadCounter(platform::PerformanceCounter& counter)
{
    std::int64_t count = 0;
    if (!counter.QueryCounter(count))
        throw std::runtime_error("QueryPerformanceCounter failed");
    return count;
}

// end - start as the counter's modular difference, so that a counter that
// jumps back comes out negative instead of overflowing.
std::int64_t Difference(std::int64_t end, std::int64_t start)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(end) - static_cast<std::uint64_t>(start));
}

} // namespace

ElapsedCounts TimeRepetitions(platform::PerformanceCounter& counter, CandidateFunction candidate,
                              const PairLoops& loops, CallResults& results, CpuTimes* cpuTimes)
{
    ElapsedCounts elapsed{};
    ElapsedCounts cpu{};
    bool cpuKnown = cpuTimes != nullptr;
    // The guarded body owns nothing: a fault abandons it without unwinding.
    platform::RunUnderFaultGuard([&] {
        for (std::size_t index = 0; index < elapsed.size(); ++index) {
            std::int64_t cpuStart = 0;
            cpuKnown = cpuKnown && counter.QueryThreadCpuTime(cpuStart);
            const std::int64_t start = ReadCounter(counter);
            RunPairLoops(candidate, loops, results);
            const std::int64_t end = ReadCounter(counter);
            std::int64_t cpuEnd = 0;
            cpuKnown = cpuKnown && counter.QueryThreadCpuTime(cpuEnd);
            cpu[index] = cpuEnd - cpuStart;
            elapsed[index] = Difference(end, start);
            if (elapsed[index] < 0)
                throw std::runtime_error("Tick counter wrapped around");
        }
    });
    if (cpuTimes != nullptr)
        cpuTimes->assign(cpuKnown ? cpu.begin() : cpu.end(), cpu.end());
    return elapsed;
}

std::int32_t WeightedTime(const ElapsedCounts& elapsed, std::int64_t frequency, double weight)
{
    const std::int64_t smallest = *std::ranges::min_element(elapsed);
    const double weighted = static_cast<double>(smallest) / static_cast<double>(frequency) * weight;
    // Converting a value outside the range (or NaN) to an integer is undefined.
    if (!(weighted > std::numeric_limits<std::int32_t>::min() - 0.5 &&
          weighted < std::numeric_limits<std::int32_t>::max() + 0.5))
        throw std::runtime_error("Invalid floating point operation");
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<std::int32_t>(std::nearbyint(weighted));
}

} // namespace benchmarking
