/*
 * Composes the machine tag from the target class, adding vendor, family and model where needed.
 */
#include "sysinfo/MachineTag.h"

namespace sysinfo {

std::string MachineTag(const CpuRecord& record, TargetClass target)
{
    std::string tag(TargetName(target));
    // Relies on the enumeration's order: classes from kFirstNamedCoreClass on are specific enough
    // alone.
    if (target >= kFirstNamedCoreClass)
        return tag;
    return tag + "_" + std::string(VendorName(record.vendor)) + "_F" + std::to_string(record.family) + "_M" +
           std::to_string(record.model);
}

std::string MachineTag()
{
    return MachineTag(ProcessorRecord(), ProcessorTargetClass());
}

} // namespace sysinfo
