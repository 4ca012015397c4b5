/*
 * Keeps the start-up and shutdown order in one table, walked forwards to initialise and backwards
 * to finalise, so a module can rely on those above it during both.
 */
#include "app/ProgramModules.h"

#include "app/MainUnit.h"
#include "candidates/StrICompMEZUnit.h"
#include "candidates/StrICompQVRUnit.h"
#include "candidates/StrICompTAW.h"
#include "sysinfo/TamborelCPUID.h"

#include <ranges>

namespace {

// The order of the rows matters. A null function means no work in that phase, and the loops skip
// it. MainUnit stands last and is therefore finalised first.
const ProgramModule kModules[] = {
    {"StrICompQVRUnit", InitializeStrICompQVRUnit, FinalizeStrICompQVRUnit},
    {"TamborelCPUID", sysinfo::InitializeTamborelCPUID, nullptr},
    {"StrICompMEZUnit", InitializeStrICompMEZUnit, nullptr},
    {"StrICompTAW", InitializeStrICompTAW, FinalizeStrICompTAW},
    {"MainUnit", nullptr, FinalizeMainUnit},
};

} // namespace

std::span<const ProgramModule> ProgramModules()
{
    return kModules;
}

void InitializeProgramModules()
{
    for (const ProgramModule& module : kModules)
        if (module.initialize != nullptr)
            module.initialize();
}

void FinalizeProgramModules()
{
    for (const ProgramModule& module : std::views::reverse(kModules))
        if (module.finalize != nullptr)
            module.finalize();
}
