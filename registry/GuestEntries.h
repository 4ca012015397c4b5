#pragma once

#include "candidates/Candidate.h"

#include <string_view>

namespace registry {

// True when the display name is a guest's: a routine of the user's own,
// appended after the field. The analyses treat every guest as an algorithm
// of its own with no copies, whatever its name looks like.
bool IsGuestName(std::string_view displayName);

// True when the function is a guest's routine (no field entry has one of
// them); validation gives such routines the contract check.
bool IsGuestFunction(CandidateFunction function);

} // namespace registry
