#pragma once

#include <cstdint>

namespace sysinfo {

// The processor's time-stamp counter; tests substitute a scripted one.
class TimeStampCounter {
public:
    virtual ~TimeStampCounter() = default;
    virtual std::uint64_t Read() = 0;
};

// RDTSC on the running processor.
class ProcessorTimeStampCounter final : public TimeStampCounter {
public:
    std::uint64_t Read() override;
};

TimeStampCounter& SystemTimeStampCounter();

// The running processor's time-stamp counter.
std::uint64_t ReadTimeStampCounter();

} // namespace sysinfo
