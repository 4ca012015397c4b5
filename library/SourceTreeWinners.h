#pragma once

#include "library/RoutineChoice.h"

#include <span>

namespace library {

// The winners table of the source tree (library/WinnersTable.tsv), compiled in.
std::span<const WinnerRow> SourceTreeWinners();

} // namespace library
