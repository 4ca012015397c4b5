#pragma once

#include "platform/DynamicLibrary.h"

#include <string>
#include <vector>

namespace program {

// Loads the routines the --candidate values name and makes them the guests
// after the field, in the order given. Returns a message for each value
// that was refused. For the console, which then runs nothing, a malformed
// value or a taken name stops it before any library is loaded.
std::vector<std::string> StartGuests(const std::vector<std::string>& candidates, bool console,
                                     platform::DynamicLoader& loader);

// The field alone again, when the front end has ended.
void EndGuests();

} // namespace program
