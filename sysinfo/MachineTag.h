#pragma once

#include "sysinfo/TamborelCPUID.h"

#include <string>

namespace sysinfo {

// The processor's name in the result-file names and the winners table: the
// target name of a named core, else the target name, vendor name, effective
// family and model, e.g. "Blended_SSE2_Intel_F15_M4".
std::string MachineTag(const CpuRecord& record, TargetClass target);

// The tag of the process's CPU record and target class.
std::string MachineTag();

} // namespace sysinfo
