/*
 * Starts real threads pinned to one processor each and checks where they ran. RecordProcessor runs
 * in the thread and writes its answer through the argument pointer, so the test must join the
 * thread before it reads the result.
 */
#include "platform/PinnedThreads.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sched.h>

namespace platform_test {
namespace {

using namespace platform;

void* RecordProcessor(void* argument)
{
    *static_cast<int*>(argument) = ::sched_getcpu();
    return nullptr;
}

TEST(PinnedThreadsTest, ThreadRunsOnlyOnItsProcessorAndIsJoined)
{
    cpu_set_t allowed;
    // Processors outside this process's affinity mask are skipped below, since a thread may not be
    // allowed to run there.
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    ThreadSystem& threads = SystemThreads();
    EXPECT_GE(threads.ProcessorCount(), 1U);
    for (unsigned processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (!CPU_ISSET(processor, &allowed))
            continue;
        int ranOn = -1;
        ThreadHandle thread = 0;
        ASSERT_EQ(threads.StartPinned(processor, &RecordProcessor, &ranOn, thread), 0);
        ASSERT_EQ(threads.JoinBefore(thread, threads.DeadlineAfter(std::chrono::milliseconds(60'000))), 0);
        EXPECT_EQ(ranOn, static_cast<int>(processor));
    }
}

TEST(PinnedThreadsTest, ProcessorOutsideTheSystemIsRefused)
{
    ThreadSystem& threads = SystemThreads();
    int ranOn = -1;
    ThreadHandle thread = 0;
    EXPECT_EQ(threads.StartPinned(CPU_SETSIZE, &RecordProcessor, &ranOn, thread), EINVAL);
    // The last number still fits in a cpu_set_t, unlike CPU_SETSIZE itself, but the machine is
    // expected to have no such processor.
    EXPECT_EQ(threads.StartPinned(CPU_SETSIZE - 1, &RecordProcessor, &ranOn, thread), EINVAL);
    EXPECT_EQ(ranOn, -1);
}

} // namespace
} // namespace platform_test
