#pragma once

#include "platform/PinnedThreads.h"
#include "sysinfo/CpuIdSource.h"

#include <cstdint>

namespace sysinfo {

// Logical processors of the system and how a package divides them; the
// product of the last two is the logical processors per package.
struct ProcessorCounts {
    std::uint32_t logicalProcessors = 1; // as the operating system reports them
    std::uint32_t threadsPerCore = 1;
    std::uint32_t coresPerPackage = 1;

    bool operator==(const ProcessorCounts&) const = default;
};

// True when a worker pinned to each of the logical processors sees an odd
// initial APIC id, i.e. a second thread of a core. Waits at most 1000 ms for
// the workers. A failing thread call or wait raises std::system_error with
// the system's message; every thread is joined or released on every path,
// and a worker still running after a time-out writes only into storage it
// shares.
bool LogicalSiblingsPresent(const ProcessorCounts& counts, CpuIdSource& cpuid, platform::ThreadSystem& threads);

// Counts from leaves 1 and 0x80000008 of an AMD processor.
ProcessorCounts CountProcessorsAmd(CpuIdSource& cpuid, platform::ThreadSystem& threads);

// Counts from leaves 1 and 4 of other processors.
ProcessorCounts CountProcessorsOther(CpuIdSource& cpuid, platform::ThreadSystem& threads);

} // namespace sysinfo
