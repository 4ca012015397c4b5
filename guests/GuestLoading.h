#pragma once

#include "candidates/Candidate.h"
#include "guests/GuestSwitch.h"
#include "platform/DynamicLibrary.h"

#include <string>
#include <vector>

namespace guests {

struct PlannedGuest {
    std::string value; // the text after "--candidate=", for messages
    GuestSwitch parsed;
};

// The switches that may be loaded, and a message for every one that may not.
struct GuestPlan {
    std::vector<PlannedGuest> guests;
    std::vector<std::string> errors;
};

// Takes every --candidate value apart, in order, before anything is loaded.
// A malformed value, a name that a field entry, one of our own routines
// (ourNames, listed or not) or an earlier switch already has, or one kept for
// the field (candidates::IsFieldName), gives the message
// "--candidate=VALUE: reason".
GuestPlan PlanGuests(const std::vector<std::string>& values, const std::vector<std::string>& fieldNames,
                     const std::vector<std::string>& ourNames = {});

struct LoadedGuest {
    std::string name;
    CandidateFunction function;
};

struct GuestLoad {
    std::vector<LoadedGuest> guests;
    std::vector<std::string> errors;
};

// Loads each planned library and looks up its symbol. A library that does
// not load or lacks the symbol gives "--candidate=VALUE: PATH: reason" and
// adds no guest. Loaded libraries stay loaded until the program ends.
GuestLoad LoadGuests(const std::vector<PlannedGuest>& planned, platform::DynamicLoader& loader);

} // namespace guests
