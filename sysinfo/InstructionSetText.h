#pragma once

#include "sysinfo/TamborelCPUID.h"

#include <string>

namespace sysinfo {

// The vendor name followed by " MMX", " SSE", " SSE2" and " SSE3" for the
// extensions in the record's feature set, e.g. "Intel MMX SSE SSE2".
std::string InstructionSetText(const CpuRecord& record);

// The text of the process's CPU record.
std::string InstructionSetText();

} // namespace sysinfo
