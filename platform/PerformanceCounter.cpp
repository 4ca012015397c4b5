/*
 * Reads the monotonic and the per-thread CPU clock as 64-bit nanosecond counts, passing a failed
 * clock call on as false.
 */
#include "platform/PerformanceCounter.h"

#include <ctime>

namespace platform {
namespace {

bool Nanoseconds(clockid_t clock, std::int64_t& nanoseconds)
{
    timespec now{};
    if (clock_gettime(clock, &now) != 0)
        return false;
    // Widened before multiplying; 2 s and 5 ns give 2,000,000,005.
    nanoseconds = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    return true;
}

} // namespace

bool MonotonicCounter::QueryFrequency(std::int64_t& frequency)
{
    // Queried only to learn whether the clock answers; the nanosecond unit fixes the rate.
    timespec resolution{};
    if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0)
        return false;
    frequency = 1'000'000'000;
    return true;
}

bool MonotonicCounter::QueryCounter(std::int64_t& count)
{
    return Nanoseconds(CLOCK_MONOTONIC, count);
}

bool MonotonicCounter::QueryThreadCpuTime(std::int64_t& nanoseconds)
{
    return Nanoseconds(CLOCK_THREAD_CPUTIME_ID, nanoseconds);
}

PerformanceCounter& SystemCounter()
{
    static MonotonicCounter counter;
    return counter;
}

} // namespace platform
