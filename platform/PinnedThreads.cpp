/*
 * Starts threads bound to one processor each and waits for them with a time limit, reporting
 * failures as error numbers. DeadlineAfter turns a limit into an absolute moment, so one deadline
 * can serve several JoinBefore calls without the waits adding up. A started thread has to end up
 * either joined or detached for its resources to be released.
 */
#include "platform/PinnedThreads.h"

#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <type_traits>
#include <unistd.h>

namespace platform {

// Lets handles go straight to the pthread calls while the header stays free of pthread.h.
static_assert(std::is_same_v<pthread_t, ThreadHandle>, "thread handles are POSIX thread ids");

unsigned PosixThreadSystem::ProcessorCount()
{
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure, which becomes 1 here.
    return count < 1 ? 1U : static_cast<unsigned>(count);
}

int PosixThreadSystem::StartPinned(unsigned processor, ThreadRoutine routine, void* argument, ThreadHandle& thread)
{
    // The fixed-size mask below has no bit for a higher number.
    if (processor >= CPU_SETSIZE)
        return EINVAL;
    pthread_attr_t attributes;
    int error = ::pthread_attr_init(&attributes);
    if (error != 0)
        return error;
    cpu_set_t processors;
    CPU_ZERO(&processors);
    CPU_SET(processor, &processors);
    // Set before creation, so the routine never runs on another processor first.
    error = ::pthread_attr_setaffinity_np(&attributes, sizeof processors, &processors);
    if (error == 0)
        error = ::pthread_create(&thread, &attributes, routine, argument);
    ::pthread_attr_destroy(&attributes);
    return error;
}

std::timespec PosixThreadSystem::DeadlineAfter(std::chrono::milliseconds limit)
{
    // pthread_timedjoin_np measures its deadline on the real-time clock.
    std::timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The sum may exceed a second, which tv_nsec must not: 900,000,000 ns plus 250 ms carries one
    // second and leaves 150,000,000.
    const long long nanoseconds = now.tv_nsec + std::chrono::nanoseconds(limit).count();
    now.tv_sec += static_cast<std::time_t>(nanoseconds / 1'000'000'000);
    now.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
    return now;
}

int PosixThreadSystem::JoinBefore(ThreadHandle thread, const std::timespec& deadline)
{
    return ::pthread_timedjoin_np(thread, nullptr, &deadline);
}

void PosixThreadSystem::Detach(ThreadHandle thread)
{
    ::pthread_detach(thread);
}

ThreadSystem& SystemThreads()
{
    static PosixThreadSystem threads;
    return threads;
}

} // namespace platform
