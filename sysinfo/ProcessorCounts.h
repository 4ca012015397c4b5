#pragma once

#include "platform/PinnedThreads.h"
#include "sysinfo/CpuIdSource.h"

#include <cstdint>
#include <vector>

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

// The initial APIC ids (leaf 1 EBX bits 24-31) as a worker pinned to each of
// the logical processors reads them, by processor. Waits and raises as
// LogicalSiblingsPresent does.
std::vector<std::uint32_t> InitialApicIds(const ProcessorCounts& counts, CpuIdSource& cpuid,
                                          platform::ThreadSystem& threads);

// The packages of the system, at least 1: the distinct package fields of the
// logical processors' initial APIC ids. The field lies above the bits that
// number a package's logical processors, as many as leaf 1 reports per
// package or counts gives (threads times cores), whichever is more, rounded
// up to a power of two. Those counts are addressable ids, not processors
// present, so the logical count divided by them may round down to 0 (24
// logical processors over 128 ids); the ids themselves cannot. A processor
// without leaf 1 counts every logical processor as a package. When a worker
// cannot be started or waited for, the logical count over those ids, at
// least 1, stands in.
std::uint32_t CountPackages(const ProcessorCounts& counts, CpuIdSource& cpuid, platform::ThreadSystem& threads);

// Counts from leaves 1 and 0x80000008 of an AMD processor.
ProcessorCounts CountProcessorsAmd(CpuIdSource& cpuid, platform::ThreadSystem& threads);

// Counts from leaves 1 and 4 of other processors.
ProcessorCounts CountProcessorsOther(CpuIdSource& cpuid, platform::ThreadSystem& threads);

} // namespace sysinfo
