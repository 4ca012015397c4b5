/*
 * Builds a text from a CPU record: the vendor name, then the supported extensions in fixed order.
 * Each feature is tested by itself, so SSE2 does not imply SSE in the text. The overload without
 * arguments uses the process's own record.
 */
#include "sysinfo/InstructionSetText.h"

namespace sysinfo {

std::string InstructionSetText(const CpuRecord& record)
{
    std::string text(VendorName(record.vendor));
    if (HasFeature(record.features, CpuFeature::MMX))
        text += " MMX";
    if (HasFeature(record.features, CpuFeature::SSE))
        text += " SSE";
    if (HasFeature(record.features, CpuFeature::SSE2))
        text += " SSE2";
    if (HasFeature(record.features, CpuFeature::SSE3))
        text += " SSE3";
    return text;
}

std::string InstructionSetText()
{
    return InstructionSetText(ProcessorRecord());
}

} // namespace sysinfo
