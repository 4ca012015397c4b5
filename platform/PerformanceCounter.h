#pragma once

#include <cstdint>

namespace platform {

// The high-resolution counter every timing is read from. Tests substitute
// recorded or failing counters.
class PerformanceCounter {
public:
    virtual ~PerformanceCounter() = default;
    // Counts per second; false when the rate cannot be read.
    virtual bool QueryFrequency(std::int64_t& frequency) = 0;
    // The current count; false when it cannot be read.
    virtual bool QueryCounter(std::int64_t& count) = 0;
    // The calling thread's CPU time in nanoseconds; false when it cannot be
    // read, as for a counter that has no such clock. In the header, like the
    // rest of the class, so that a counter of its own needs nothing of the
    // platform layer's exports.
    virtual bool QueryThreadCpuTime(std::int64_t&) { return false; }
};

// CLOCK_MONOTONIC in nanoseconds, so the frequency is 1,000,000,000.
class MonotonicCounter final : public PerformanceCounter {
public:
    bool QueryFrequency(std::int64_t& frequency) override;
    bool QueryCounter(std::int64_t& count) override;
    // CLOCK_THREAD_CPUTIME_ID.
    bool QueryThreadCpuTime(std::int64_t& nanoseconds) override;
};

// The process's real counter.
PerformanceCounter& SystemCounter();

} // namespace platform
