#include "sysinfo/ClockRate.h"

#include <cerrno>
#include <system_error>

namespace sysinfo {
namespace {

// The counter keeps errno from its failing system call; a counter without one reports EIO.
[[noreturn]] void ThrowCounterFailure()
{
    throw std::system_error(errno != 0 ? errno : EIO, std::system_category());
}

std::int64_t ReadCounter(platform::PerformanceCounter& counter)
{
    std::int64_t count = 0;
    errno = 0;
    if (!counter.QueryCounter(count))
        ThrowCounterFailure();
    return count;
}

} // namespace

double MeasureClockRate(platform::PerformanceCounter& counter, TimeStampCounter& timeStamps, ClockRateCache& cache)
{
    if (cache.measured)
        return cache.rate;
    std::int64_t frequency = 0;
    errno = 0;
    if (!counter.QueryFrequency(frequency))
        ThrowCounterFailure();

    // Half a second of spinning lets power management raise the clock first.
    std::int64_t start = ReadCounter(counter);
    while (ReadCounter(counter) < start + frequency / 2) {
    }

    start = ReadCounter(counter);
    const std::uint64_t firstStamp = timeStamps.Read();
    std::int64_t end = 0;
    do {
        end = ReadCounter(counter);
    } while (end < start + frequency / 4);
    const std::uint64_t lastStamp = timeStamps.Read();

    // In floating point throughout: the 64-bit product of stamps and
    // frequency wraps once a stall stretches the window past a few seconds
    // (at 3 GHz and a nanosecond counter, 6 s), and a double keeps 53 bits.
    cache.rate = static_cast<double>(lastStamp - firstStamp) * static_cast<double>(frequency) /
                 static_cast<double>(end - start);
    cache.measured = true;
    return cache.rate;
}

ClockRateCache& ProcessClockRateCache()
{
    static ClockRateCache cache;
    return cache;
}

double MeasureClockRate()
{
    return MeasureClockRate(platform::SystemCounter(), SystemTimeStampCounter(), ProcessClockRateCache());
}

} // namespace sysinfo
