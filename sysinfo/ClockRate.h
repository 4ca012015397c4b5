#pragma once

#include "platform/PerformanceCounter.h"
#include "sysinfo/TimeStampCounter.h"

namespace sysinfo {

// The clock rate measured first in a process, kept for every later call.
struct ClockRateCache {
    bool measured = false;
    double rate = 0.0; // Hz
};

// The processor clock rate in Hz: time-stamp counts over a quarter second of
// the performance counter, after half a second of settling, both busy-waited.
// Answers from cache once it holds a rate. A failing counter raises
// std::system_error and leaves the cache empty.
double MeasureClockRate(platform::PerformanceCounter& counter, TimeStampCounter& timeStamps, ClockRateCache& cache);

// The cache of this process, filled by its first measurement.
ClockRateCache& ProcessClockRateCache();

// The same on the system's counters with the process's cache.
double MeasureClockRate();

} // namespace sysinfo
