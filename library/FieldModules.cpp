/*
 * Lists the modules to start and finish, as one constant table that callers walk through a span.
 */
#include "library/FieldModules.h"

#include "candidates/StrICompMEZUnit.h"
#include "candidates/StrICompQVRUnit.h"
#include "candidates/StrICompTAW.h"
#include "sysinfo/TamborelCPUID.h"

namespace library {
namespace {

// A null finalize means there is nothing to release; rows without a fourth entry start the same
// way inside a host.
constexpr StartModule kFieldModules[] = {
    {"StrICompQVRUnit", InitializeStrICompQVRUnit, FinalizeStrICompQVRUnit},
    {"TamborelCPUID", sysinfo::InitializeTamborelCPUID, nullptr, sysinfo::InitializeTamborelCPUIDInHost},
    {"StrICompMEZUnit", InitializeStrICompMEZUnit, nullptr},
    {"StrICompTAW", InitializeStrICompTAW, FinalizeStrICompTAW},
};

} // namespace

std::span<const StartModule> FieldModules()
{
    return kFieldModules;
}

} // namespace library
