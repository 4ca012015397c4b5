#pragma once

#include "frontends/console/ConsoleFrontEnd.h"
#include "program/CommandLine.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace program {

// The exit status when a routine of the user's own ended the program
// (exit()) while a command ran it; the message names the routine.
inline constexpr int kRoutineEndedProgramStatus = 4;

// The two front ends as the program entry offers them.
struct FrontEnds {
    // True when the window can be shown (built in, and a display answers).
    std::function<bool()> windowAvailable;
    std::function<int(const CommandLine& line)> runWindow;
    std::function<int(const CommandLine& line)> runConsole;
    // Runs right before the first --candidate library loads, so that what
    // guests do to the process (write on standard output, exit) cannot pass
    // for the program's own; nothing when no guest is named.
    std::function<void()> beforeGuestsLoad = {};
    // The program that works for a guest in a process of its own (this
    // program's own file); without it, no --candidate loads.
    std::string guestWorker = {};
};

// The console run a command line asks for.
console::ConsoleRun ConsoleRunFor(const CommandLine& line);

// Does what the command line asks: a refused command line is reported on
// err with status 2 before anything else runs; --help, --version and
// --list print on out; otherwise the program's modules initialise, the --candidate guests
// load (a refused one ends a console run with status 2 before anything
// runs, and the window opens without it), the console (asked for, implied
// by a console command, or without a window) or the window runs, and the
// modules finalise. With --import, --ranking or --publish the console runs
// only for batch switches and console commands, if any, and those results
// commands follow it (unless it ended with status 1 or 2) and end the
// program. Returns the exit status.
int RunProgram(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
               const FrontEnds& frontEnds);

} // namespace program
