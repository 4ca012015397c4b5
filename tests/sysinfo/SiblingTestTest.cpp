/*
 * Tests how LogicalSiblingsPresent starts one thread per processor, waits for them and judges the
 * APIC IDs they read. Most cases use InlineThreads, which records started, joined and detached
 * handles and can fail a chosen start or join. The last case uses real threads that stay blocked
 * until the call under test has thrown, then lets them run to check what they still touch.
 */
#include "sysinfo/ProcessorCounts.h"

#include "tests/sysinfo/FakeMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <pthread.h>
#include <system_error>

namespace sysinfo_test {
namespace {

using namespace sysinfo;

std::vector<platform::ThreadHandle> Sorted(std::vector<platform::ThreadHandle> handles)
{
    std::sort(handles.begin(), handles.end());
    return handles;
}

// Every thread that was started is either joined or detached, exactly once.
void ExpectAllReleased(const InlineThreads& threads)
{
    // Comparing sorted lists also catches double release: a handle both joined and detached would
    // appear twice and no longer match started.
    std::vector<platform::ThreadHandle> released = threads.joined;
    released.insert(released.end(), threads.detached.begin(), threads.detached.end());
    EXPECT_EQ(Sorted(released), Sorted(threads.started));
}

TEST(SiblingTest, OddApicIdOnAnyProcessorMeansSiblings)
{
    struct Case {
        std::vector<std::uint32_t> apicIds;
        bool siblings;
    };
    // In {6, 4, 2, 7} only the last ID is odd, so stopping early or reading just the first
    // processor would fail.
    for (const Case& row : {Case{{0, 1}, true}, Case{{0, 2}, false}, Case{{6, 4, 2, 7}, true}, Case{{0}, false}}) {
        RecordedCpuId cpuid({{1, {0, 0x00020000, 0, 0}}});
        cpuid.apicIds = row.apicIds;
        const auto count = static_cast<unsigned>(row.apicIds.size());
        InlineThreads threads(count, cpuid);
        EXPECT_EQ(LogicalSiblingsPresent({count, 2, 1}, cpuid, threads), row.siblings);
        EXPECT_EQ(threads.started.size(), count);
        EXPECT_EQ(threads.joined, threads.started);
        EXPECT_TRUE(threads.detached.empty());
        // One limit is expected even for four threads: the whole wait shares a single deadline.
        EXPECT_EQ(threads.waitLimits, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000)}));
    }
}

TEST(SiblingTest, FailedStartRaisesTheSystemMessageAndReleasesEarlierThreads)
{
    for (const int error : {EINVAL, EAGAIN}) {
        RecordedCpuId cpuid;
        InlineThreads threads(4, cpuid);
        threads.failStartAt = 2;
        threads.startError = error;
        try {
            LogicalSiblingsPresent({4, 2, 1}, cpuid, threads);
            ADD_FAILURE() << "no error";
        } catch (const std::system_error& failure) {
            EXPECT_EQ(failure.code().value(), error);
            // The text must equal strerror exactly, so a prefix added to the exception would fail
            // here.
            EXPECT_STREQ(failure.what(), std::strerror(error));
        }
        EXPECT_EQ(threads.started.size(), 2U);
        EXPECT_TRUE(threads.waitLimits.empty());
        ExpectAllReleased(threads);
    }
}

TEST(SiblingTest, FailedWaitRaisesAndReleasesEveryThreadNotJoined)
{
    for (const int error : {ETIMEDOUT, EDEADLK}) {
        RecordedCpuId cpuid;
        InlineThreads threads(4, cpuid);
        threads.failJoinOf = 101;
        threads.joinError = error;
        try {
            LogicalSiblingsPresent({4, 2, 1}, cpuid, threads);
            ADD_FAILURE() << "no error";
        } catch (const std::system_error& failure) {
            EXPECT_EQ(failure.code().value(), error);
        }
        // Handles count from 100, so 101 is the second thread. After its join fails, 102 and 103
        // must be detached without another join attempt.
        EXPECT_EQ(threads.joined, (std::vector<platform::ThreadHandle>{100}));
        EXPECT_EQ(Sorted(threads.detached), (std::vector<platform::ThreadHandle>{101, 102, 103}));
        ExpectAllReleased(threads);
    }
}

// Real threads held at a gate, with a wait that has always timed out.
class GatedThreads final : public platform::ThreadSystem {
public:
    unsigned ProcessorCount() override { return 2; }
    int StartPinned(unsigned, platform::ThreadRoutine routine, void* argument, platform::ThreadHandle& thread) override
    {
        // The job lives on the heap because the new thread uses it after this function returns.
        // Run owns it once the thread exists; otherwise it is deleted here.
        auto* job = new Job{this, routine, argument};
        const int error = ::pthread_create(&thread, nullptr, &Run, job);
        if (error != 0)
            delete job;
        else
            ++started_;
        return error;
    }
    std::timespec DeadlineAfter(std::chrono::milliseconds) override
    {
        std::timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        // The requested limit is ignored: the deadline has passed by the time of the join, and a
        // worker held at the gate cannot have ended, so the join times out.
        return now;
    }
    int JoinBefore(platform::ThreadHandle thread, const std::timespec& deadline) override
    {
        return ::pthread_timedjoin_np(thread, nullptr, &deadline);
    }
    void Detach(platform::ThreadHandle thread) override { ::pthread_detach(thread); }

    // Lets the workers go on and waits until all of them have ended.
    void OpenAndAwaitWorkers()
    {
        std::unique_lock lock(mutex_);
        open_ = true;
        changed_.notify_all();
        // Detached threads cannot be joined, so their end is counted instead. Waiting releases the
        // mutex, which lets the workers through.
        changed_.wait(lock, [this] { return finished_ == started_; });
    }

private:
    struct Job {
        GatedThreads* threads;
        platform::ThreadRoutine routine;
        void* argument;
    };

    static void* Run(void* argument)
    {
        const std::unique_ptr<Job> job(static_cast<Job*>(argument));
        GatedThreads& self = *job->threads;
        {
            // The lock ends with this block, since the mutex is taken again below and is not
            // recursive.
            std::unique_lock lock(self.mutex_);
            self.changed_.wait(lock, [&self] { return self.open_; });
        }
        job->routine(job->argument);
        // Notifying under the lock keeps the waiter from returning and destroying changed_ while
        // it is still in use here.
        const std::lock_guard lock(self.mutex_);
        ++self.finished_;
        self.changed_.notify_all();
        return nullptr;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    unsigned started_ = 0;
    unsigned finished_ = 0;
};

TEST(SiblingTest, WorkersOutlivingATimedOutWaitWriteOnlyIntoLiveSlots)
{
    RecordedCpuId cpuid({{1, {0, 0, 0, 0}}});
    GatedThreads threads;
    EXPECT_THROW(LogicalSiblingsPresent({2, 2, 1}, cpuid, threads), std::system_error);
    // The workers write their slots only now, after the caller gave up on them;
    // the address sanitizer reports a write into released memory.
    threads.OpenAndAwaitWorkers();
    // Two queries of leaf 1 show that both workers really ran after the timeout.
    EXPECT_EQ(std::count(cpuid.queries.begin(), cpuid.queries.end(), 1U), 2);
}

} // namespace
} // namespace sysinfo_test
