#pragma once

#include <chrono>
#include <ctime>

namespace platform {

using ThreadHandle = unsigned long;
using ThreadRoutine = void* (*)(void*);

// The operating system's processor count and the calls that start, wait for
// and release short-lived worker threads pinned to one logical processor
// each. Tests substitute counts and failures.
class ThreadSystem {
public:
    virtual ~ThreadSystem() = default;
    // The number of logical processors the system has online, at least 1.
    virtual unsigned ProcessorCount() = 0;
    // Starts routine(argument) on a new thread that may run only on the given
    // processor. Returns 0 and the thread, or the system's error number (an
    // unavailable processor gives EINVAL); on failure no thread exists.
    virtual int StartPinned(unsigned processor, ThreadRoutine routine, void* argument, ThreadHandle& thread) = 0;
    // The moment limit from now, in the form JoinBefore expects.
    virtual std::timespec DeadlineAfter(std::chrono::milliseconds limit) = 0;
    // Waits until the thread has ended (0) or the deadline has passed
    // (ETIMEDOUT, the thread then still exists), or returns another error number.
    virtual int JoinBefore(ThreadHandle thread, const std::timespec& deadline) = 0;
    // Lets a thread that was not joined release itself when it ends.
    virtual void Detach(ThreadHandle thread) = 0;
};

// POSIX threads with affinity set at creation.
class PosixThreadSystem final : public ThreadSystem {
public:
    unsigned ProcessorCount() override;
    int StartPinned(unsigned processor, ThreadRoutine routine, void* argument, ThreadHandle& thread) override;
    std::timespec DeadlineAfter(std::chrono::milliseconds limit) override;
    int JoinBefore(ThreadHandle thread, const std::timespec& deadline) override;
    void Detach(ThreadHandle thread) override;
};

// The process's real thread system.
ThreadSystem& SystemThreads();

} // namespace platform
