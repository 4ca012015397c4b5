#pragma once

#include "platform/Locale.h"
#include "platform/PerformanceCounter.h"
#include "platform/PinnedThreads.h"
#include "sysinfo/ClockRate.h"
#include "sysinfo/CpuIdSource.h"
#include "sysinfo/TimeStampCounter.h"

#include <string>

namespace sysinfo {

// Everything the processor description reads from the machine.
struct ProcessorDescriptionSources {
    CpuIdSource& cpuid;
    platform::PerformanceCounter& counter;
    TimeStampCounter& timeStamps;
    platform::ThreadSystem& threads;
    const platform::Locale& locale;
    ClockRateCache& clockRate;
};

// The sources of the running machine, with the process's clock-rate cache.
ProcessorDescriptionSources SystemProcessorDescriptionSources();

// The processor's brand string, or its legacy name, followed by its
// identification in parentheses, its clock rate in MHz and its processor
// counts, e.g. "Intel(R) Pentium(R) 4 CPU 2.40GHz (GenuineIntel, type 0,
// family 00F, model 02, stepping 7), 2400.1 MHz". Raises std::system_error
// when a counter or thread call fails.
std::string ProcessorDescription(const ProcessorDescriptionSources& sources);

// The description of the running machine.
std::string ProcessorDescription();

} // namespace sysinfo
