#include "platform/PerformanceCounter.h"

#include <ctime>

namespace platform {

bool MonotonicCounter::QueryFrequency(std::int64_t& frequency)
{
    timespec resolution{};
    if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0)
        return false;
    frequency = 1'000'000'000;
    return true;
}

bool MonotonicCounter::QueryCounter(std::int64_t& count)
{
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return false;
    count = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    return true;
}

PerformanceCounter& SystemCounter()
{
    static MonotonicCounter counter;
    return counter;
}

} // namespace platform
