#pragma once

#include "library/public/stricomp.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace library {

// One routine of the library: a copy of a field entry, as the C interface hands it out.
using Routine = stricomp_routine;

// One routine per algorithm of the field, in the field's order; the reference is routine 0.
std::span<const Routine> Routines();

inline constexpr std::size_t kReferenceRoutine = 0;

// The routine of the algorithm that a field entry's display name or an
// algorithm's name stands for; none for any other text.
std::optional<std::size_t> FindRoutine(std::string_view name);

} // namespace library
