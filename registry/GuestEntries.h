#pragma once

#include "candidates/Candidate.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

// A routine of the user's own, loaded at start-up, listed after the field.
struct Guest {
    std::string displayName;
    CandidateFunction function;
};

// Makes these the guests, in list order after the field; set before the
// main window is created and kept until the program ends.
void SetGuests(std::vector<Guest> guests);
std::span<const Guest> Guests();

// True when the display name is a guest's. The analyses treat every guest as
// an algorithm of its own with no copies, whatever its name looks like.
bool IsGuestName(std::string_view displayName);

} // namespace registry
