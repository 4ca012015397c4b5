/*
 * Sorts the vector routines by whether the processor can run them: usable ones join the registry,
 * the others come back by name. Both functions apply the same test, so for the same processor the
 * count equals the number of entries appended.
 */
#include "program/VectorStart.h"

#include "modern/VectorUsability.h"
#include "registry/CandidateRegistry.h"

namespace program {

int UsableVectorRoutineCount(sysinfo::CpuIdSource& cpuid)
{
    int count = 0;
    for (const modern::VectorRoutine& routine : modern::VectorRoutines())
        count += modern::FeatureUsable(routine.feature, cpuid) ? 1 : 0;
    return count;
}

std::vector<std::string> StartVectorRoutines(sysinfo::CpuIdSource& cpuid)
{
    std::vector<std::string> unusable;
    for (const modern::VectorRoutine& routine : modern::VectorRoutines()) {
        if (modern::FeatureUsable(routine.feature, cpuid))
            registry::AppendEntry(routine.name, routine.function, false);
        else
            unusable.emplace_back(routine.name);
    }
    return unusable;
}

} // namespace program
