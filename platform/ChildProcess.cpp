#include "platform/ChildProcess.h"

#include "platform/PendingTemporaryFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

constexpr int kLinkDescriptor = 3;

// The children this program started and has not yet taken the ends of; a
// child of the program not among them is an orphan it adopted.
std::mutex childrenMutex;
std::set<pid_t> startedChildren;
std::atomic<bool> adoptsOrphans{false};

// Every process whose parent is this program, from each thread's list.
std::set<pid_t> ChildrenOfThisProgram()
{
    std::set<pid_t> children;
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr)
        return children;
    while (const dirent* task = ::readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        std::ifstream list(std::string("/proc/self/task/") + task->d_name + "/children");
        for (pid_t child = 0; list >> child;)
            children.insert(child);
    }
    ::closedir(tasks);
    return children;
}

// Kills and takes the end of every adopted orphan, and of the orphans that
// come in as those end, with their process groups. Called with
// childrenMutex held, after a child's group has been ended: its escaped
// descendants have been handed to this program by then.
void EndAdoptedOrphans()
{
    for (bool found = true; found;) {
        found = false;
        for (const pid_t orphan : ChildrenOfThisProgram()) {
            if (startedChildren.count(orphan) != 0)
                continue;
            found = true;
            ::kill(-orphan, SIGKILL);
            ::kill(orphan, SIGKILL);
            while (::waitpid(orphan, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
}

[[noreturn]] void RaiseError(int number, const char* what)
{
    throw std::system_error(number, std::generic_category(), what);
}

// Frees the spawn attributes and file actions however the start goes.
struct SpawnSetup {
    posix_spawnattr_t attributes{};
    posix_spawn_file_actions_t actions{};
    SpawnSetup()
    {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

} // namespace

std::string ChildEndText(const ChildEnd& end)
{
    if (end.exited)
        return "exit status " + std::to_string(end.number);
    const char* name = ::strsignal(end.number);
    return "signal " + std::to_string(end.number) + " (" + (name != nullptr ? name : "unknown") + ")";
}

ChildProcess::ChildProcess(const std::string& executable, const std::vector<std::string>& arguments, int link,
                           int output, int error)
{
    SpawnSetup setup;
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                    POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_USEVFORK);
    // The descriptors first go above the ones they replace, so that no
    // duplication overwrites a source still to be duplicated.
    posix_spawn_file_actions_adddup2(&setup.actions, link, 10);
    posix_spawn_file_actions_adddup2(&setup.actions, output, 11);
    posix_spawn_file_actions_adddup2(&setup.actions, error, 12);
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, 11, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, 12, STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, 10, kLinkDescriptor);
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, kLinkDescriptor + 1);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::lock_guard lock(childrenMutex);
    if (const int failed = posix_spawn(&pid_, executable.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
        failed != 0)
        RaiseError(failed, "Cannot start a process of its own");
    startedChildren.insert(pid_);
    slot_ = RegisterPendingGroup(pid_);
    pidDescriptor_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
}

ChildProcess::~ChildProcess()
{
    EndGroup();
}

bool ChildProcess::WaitForEnd(std::chrono::milliseconds limit)
{
    if (end_)
        return true;
    if (pidDescriptor_ >= 0) {
        pollfd watched{pidDescriptor_, POLLIN, 0};
        int ready = 0;
        do
            ready = ::poll(&watched, 1, static_cast<int>(limit.count()));
        while (ready < 0 && errno == EINTR);
        return ready > 0;
    }
    // Without a process descriptor: look every few milliseconds.
    for (auto waited = std::chrono::milliseconds(0);; waited += std::chrono::milliseconds(5)) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_)
            return true;
        if (waited >= limit)
            return false;
        ::usleep(5000);
    }
}

void ChildProcess::PauseGroup()
{
    if (!end_)
        ::kill(-pid_, SIGSTOP);
}

void ChildProcess::ResumeGroup()
{
    if (!end_)
        ::kill(-pid_, SIGCONT);
}

ChildEnd ChildProcess::EndGroup()
{
    if (end_)
        return *end_;
    // The child, dead or alive, holds its pid until it is waited for, so the
    // group's number cannot name another group yet.
    ::kill(-pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    UnregisterPendingGroup(slot_);
    if (pidDescriptor_ >= 0)
        ::close(pidDescriptor_);
    end_ = WIFEXITED(status) ? ChildEnd{true, WEXITSTATUS(status)} : ChildEnd{false, WTERMSIG(status)};
    const std::lock_guard lock(childrenMutex);
    startedChildren.erase(pid_);
    if (adoptsOrphans.load())
        EndAdoptedOrphans();
    return *end_;
}

void AdoptOrphansOfChildren()
{
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        RaiseError(errno, "Cannot adopt the orphans of the program's children");
    adoptsOrphans.store(true);
}

} // namespace platform
