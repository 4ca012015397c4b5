#pragma once

#include "registry/CandidateRegistry.h"

#include <span>

namespace registry {

// The fixed field in index order, built into the program.
std::span<const Entry> FixedField();

} // namespace registry
