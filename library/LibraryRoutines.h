#pragma once

#include "library/public/stricomp.h"
#include "sysinfo/CpuIdSource.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace library {

// One routine of the library: a copy of a field entry, as the C interface hands it out.
using Routine = stricomp_routine;

// One routine per algorithm of the field, in the field's order, the
// reference as routine 0; then our vector routines, narrowest first.
std::span<const Routine> Routines();

inline constexpr std::size_t kReferenceRoutine = 0;

// At least Routines().size(), for tables sized before the routines are known.
inline constexpr std::size_t kMostRoutines = 32;

// The routine of the algorithm that a field entry's display name, an
// algorithm's name or a vector routine's name stands for; none for any other text.
std::optional<std::size_t> FindRoutine(std::string_view name);

// Whether the processor behind cpuid runs the routine: every routine of the
// field does; a vector routine needs its instruction set and its saved state.
bool RoutineUsable(std::size_t routine, sysinfo::CpuIdSource& cpuid);

// The widest vector routine the processor runs; none where it runs none.
std::optional<std::size_t> BestUsableVectorRoutine(sysinfo::CpuIdSource& cpuid);

} // namespace library
