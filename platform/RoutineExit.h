#pragma once

#include <string>

namespace platform {

// Marks the calling thread as running the named routine for a command until
// the scope ends, so that an exit() from inside the routine can be told from
// the program's own. Scopes nest; the innermost names the routine.
class RoutineScope {
public:
    RoutineScope(std::string routine, std::string command);
    ~RoutineScope();
    RoutineScope(const RoutineScope&) = delete;
    RoutineScope& operator=(const RoutineScope&) = delete;

    const std::string& Routine() const { return routine_; }
    const std::string& Command() const { return command_; }

private:
    std::string routine_;
    std::string command_;
    const RoutineScope* outer_;
};

// "Error: <routine> ended the program (exit status N) during <command>".
std::string RoutineExitMessage(const RoutineScope& scope, int exitStatus);

// From now on an exit() called on a thread inside a RoutineScope writes that
// message on standard error and ends the program at once with status: the
// exit handlers registered before this call and the program's static
// destructors do not run, so no file is written on the way out. Call it
// before the first routine's library is loaded; later calls change nothing.
void EndRoutineExitsWith(int status);

// Writes the message on standard error and ends the program at once with
// the status EndRoutineExitsWith set, as an exit() inside a routine does:
// for a routine that ended its own process.
[[noreturn]] void EndProgramForRoutine(const std::string& message);

} // namespace platform
