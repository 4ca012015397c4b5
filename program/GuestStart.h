#pragma once

#include <string>
#include <vector>

namespace program {

// Loads each routine the --candidate values name in a process of its own,
// started from the program `worker`, which answers whether it loaded and its
// alignment digit, and makes it a guest after the field, in the order given,
// whose work runs in such a process too, ended after limitSeconds without
// progress. Returns a message
// for each value that was refused, a library whose process ended while
// loading among them. For the console, which then runs nothing, a malformed
// value or a taken name stops it before any library is loaded.
std::vector<std::string> StartGuests(const std::vector<std::string>& candidates, bool console,
                                     const std::string& worker, int limitSeconds);

// The field alone again, when the front end has ended.
void EndGuests();

} // namespace program
