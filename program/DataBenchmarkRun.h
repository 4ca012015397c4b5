#pragma once

#include "program/ProgramRun.h"

#include <iosfwd>

namespace program {

// --benchmark-data: loads the guests, each in a process of its own started
// from frontEnds.guestWorker, times every entry and the C library's
// strcasecmp on the real-data workloads, prints the table on out (progress
// on err), writes the run to the --json file and stores it in the --db
// database when they are given. Returns the exit status: 2 for a guest
// that could not be loaded, 1 for an error shown, kFailedLineStatus when a
// guest failed, else 0; a guest whose process ended itself ends the program
// with kRoutineEndedProgramStatus.
int RunDataBenchmark(const CommandLine& line, const FrontEnds& frontEnds, std::ostream& out, std::ostream& err);

} // namespace program
