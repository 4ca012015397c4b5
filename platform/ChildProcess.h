#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// How a child process ended.
struct ChildEnd {
    // True when it ended by exit(); else a signal ended it.
    bool exited = false;
    // The exit status, or the number of the signal.
    int number = 0;
};

// "exit status 3", or "signal 9 (Killed)".
std::string ChildEndText(const ChildEnd& end);

// A child process started from an executable, in a process group of its
// own, so that it and whatever it starts can be ended together and none of
// them gets the terminal's signals. Its standard input reads /dev/null, its
// standard output and error go to the descriptors given, and `link` becomes
// its descriptor 3; it inherits no other descriptor, and starts with an
// empty signal mask and the default action for every signal the program
// handles. Until the group is ended, a SIGINT, SIGTERM or SIGHUP that ends
// the program ends the group first.
class ChildProcess {
public:
    // Throws std::system_error when the child cannot be started.
    ChildProcess(const std::string& executable, const std::vector<std::string>& arguments, int link, int output,
                 int error);
    // Ends the group if it has not been ended.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits up to `limit` for the child to end by itself, without taking its
    // end: true once it has ended.
    bool WaitForEnd(std::chrono::milliseconds limit);
    // Stops every process of the group (SIGSTOP), so that none of them
    // runs beside the program until ResumeGroup (SIGCONT).
    void PauseGroup();
    void ResumeGroup();
    // Kills every process of the group, the child's own too if it still
    // runs, then takes the child's end. Later calls return the same end.
    ChildEnd EndGroup();

private:
    pid_t pid_ = -1;
    int pidDescriptor_ = -1;
    std::optional<ChildEnd> end_;
    int slot_ = -1;
};

// Makes this program the parent of every process its children's processes
// leave behind, so that a process that left its child's group (setsid) is
// ended with the group all the same: each ChildProcess::EndGroup then also
// kills and reaps every child of the program that no ChildProcess started.
// For a program whose only children are ChildProcess ones. Throws
// std::system_error when the system refuses.
void AdoptOrphansOfChildren();

} // namespace platform
