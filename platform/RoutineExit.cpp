/*
 * Each scope puts itself at the head of a per-thread chain and takes itself off when it ends, so
 * scopes must end in reverse order. exit() runs its handlers on the calling thread, so OnExit sees
 * that thread's innermost scope; with none, the exit goes on as usual. Otherwise the message is
 * written and _exit skips the remaining handlers.
 */
#include "platform/RoutineExit.h"

#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

thread_local const RoutineScope* runningRoutine = nullptr;
int routineExitStatus = 0;

[[noreturn]] void WriteAndEnd(const std::string& message)
{
    const std::string line = message + "\n";
    for (std::size_t written = 0; written < line.size();) {
        const ssize_t count = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        // A failed write is given up, so that the process still ends when standard error is
        // closed.
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    ::_exit(routineExitStatus);
}

void OnExit(int exitStatus, void*)
{
    const RoutineScope* scope = runningRoutine;
    if (scope == nullptr)
        return;
    WriteAndEnd(RoutineExitMessage(*scope, exitStatus));
}

} // namespace

RoutineScope::RoutineScope(std::string routine, std::string command)
    : routine_(std::move(routine)), command_(std::move(command)), outer_(runningRoutine)
{
    runningRoutine = this;
}

RoutineScope::~RoutineScope()
{
    runningRoutine = outer_;
}

std::string RoutineExitMessage(const RoutineScope& scope, int exitStatus)
{
    return "Error: " + scope.Routine() + " ended the program (exit status " + std::to_string(exitStatus) +
           ") during " + scope.Command();
}

void EndRoutineExitsWith(int status)
{
    static const bool registered = [status] {
        // Set before the handler is registered, so that it cannot see the initial 0.
        routineExitStatus = status;
        // on_exit, unlike atexit, is told the status the routine asked for.
        return ::on_exit(OnExit, nullptr) == 0;
    }();
    (void)registered;
}

void EndProgramForRoutine(const std::string& message)
{
    WriteAndEnd(message);
}

} // namespace platform
