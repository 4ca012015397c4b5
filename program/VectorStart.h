#pragma once

#include "sysinfo/CpuIdSource.h"

#include <string>
#include <vector>

namespace program {

// With --modern: how many of our vector routines this processor can run,
// the entries they become after the field and the guests.
int UsableVectorRoutineCount(sysinfo::CpuIdSource& cpuid);

// Appends the vector routines the processor can run after every entry
// before them, narrowest first. Returns the names of those it cannot run,
// which are never appended and so never run.
std::vector<std::string> StartVectorRoutines(sysinfo::CpuIdSource& cpuid);

} // namespace program
