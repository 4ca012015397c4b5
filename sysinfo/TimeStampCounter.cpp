/*
 * Reads the processor's time-stamp counter through one shared instance, built on first use and
 * handed out by reference.
 */
#include "sysinfo/TimeStampCounter.h"

#include "platform/ProcessorInstructions.h"

namespace sysinfo {

std::uint64_t ProcessorTimeStampCounter::Read()
{
    return platform::ExecuteRdtsc();
}

TimeStampCounter& SystemTimeStampCounter()
{
    static ProcessorTimeStampCounter counter;
    return counter;
}

std::uint64_t ReadTimeStampCounter()
{
    return SystemTimeStampCounter().Read();
}

} // namespace sysinfo
