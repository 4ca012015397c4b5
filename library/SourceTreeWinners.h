#pragma once

#include "library/Winner.h"

#include <span>

namespace library {

// The winners table of the source tree (library/WinnersTable.tsv), compiled in.
std::span<const Winner> SourceTreeWinners();

} // namespace library
