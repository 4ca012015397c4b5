#pragma once

#include "program/CommandLine.h"

#include <iosfwd>

namespace program {

// --benchmark-data: loads the guests, times every entry and the C library's
// strcasecmp on the real-data workloads, prints the table on out (progress
// on err), writes the run to the --json file and stores it in the --db
// database when they are given. Returns the exit status: 2 for a guest
// that could not be loaded, 1 for an error shown, else 0.
int RunDataBenchmark(const CommandLine& line, std::ostream& out, std::ostream& err);

} // namespace program
