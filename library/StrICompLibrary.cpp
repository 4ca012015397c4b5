// The library's C interface and its choice at load time.
//
// The choice is a pointer set by the library's constructor rather than a
// GNU indirect function: an IFUNC resolver runs while the loader relocates,
// before any constructor, so neither the family modules' tables nor the
// processor identification (C++ runtime, exceptions) could
// run there yet. After the constructor nothing writes the pointer or the
// texts, so every function below reads constants: no lock, safe from any
// thread and from signal handlers. The tables are never released, so a
// thread still comparing while the process exits finds them.

#include "library/public/stricomp.h"

#include "candidates/StrIComp.h"
#include "library/FieldModules.h"
#include "library/LibraryRoutines.h"
#include "library/RoutineChoice.h"
#include "library/SourceTreeWinners.h"
#include "sysinfo/MachineTag.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// Until the constructor has chosen, for a constructor of another library
// that runs first, the reference: it needs no table. Constant-initialised,
// so no initialiser of this library runs after the choice and undoes it.
constinit stricomp_function activeFunction = &::StrIComp;
constinit std::size_t activeRoutine = library::kReferenceRoutine;
constinit stricomp_reason activeReason = STRICOMP_REFERENCE_FALLBACK;
constinit char reasonText[256] = "the reference: the library is still loading";
constinit char machineTag[128] = "";
// Set once by the constructor, like the choice.
constinit std::array<bool, library::kMostRoutines> routineUsable{};

// The family modules and the identification start in the program's order.
__attribute__((constructor)) void ChooseAtLoad()
{
    // Loading a library must not change the host's signal handling, not even
    // for a moment: another thread may raise and handle a signal meanwhile.
    for (const library::StartModule& module : library::FieldModules()) {
        if (const auto initialize = module.initializeInHost ? module.initializeInHost : module.initialize)
            initialize();
    }

    const std::string tag = sysinfo::MachineTag();
    const char* forced = std::getenv("STRICOMP_IMPLEMENTATION");
    // An empty value counts as unset, as "VARIABLE= program" means to a user.
    if (forced != nullptr && *forced == '\0')
        forced = nullptr;
    const library::Choice choice = library::ChooseRoutine(tag, library::SourceTreeWinners(), forced);
    for (std::size_t routine = 0; routine < library::Routines().size(); ++routine)
        routineUsable[routine] = library::RoutineUsable(routine, sysinfo::SystemCpuIdSource());
    std::snprintf(machineTag, sizeof machineTag, "%s", tag.c_str());
    std::snprintf(reasonText, sizeof reasonText, "%s", library::ReasonText(choice, tag, forced).c_str());
    activeRoutine = choice.routine;
    activeReason = choice.reason;
    activeFunction = library::Routines()[choice.routine].function;
}

} // namespace

extern "C" {

// Compiles to one indirect jump through the chosen pointer.
int stricomp(const char* a, const char* b)
{
    return activeFunction(a, b);
}

size_t stricomp_routine_count(void)
{
    return library::Routines().size();
}

const struct stricomp_routine* stricomp_routines(void)
{
    return library::Routines().data();
}

int stricomp_routine_usable(size_t index)
{
    return index < library::Routines().size() && routineUsable[index] ? 1 : 0;
}

const char* stricomp_active_name(void)
{
    return library::Routines()[activeRoutine].name;
}

enum stricomp_reason stricomp_active_reason(void)
{
    return activeReason;
}

const char* stricomp_active_reason_text(void)
{
    return reasonText;
}

const char* stricomp_machine_tag(void)
{
    return machineTag;
}

} // extern "C"
