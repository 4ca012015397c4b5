#include "platform/FaultGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <latch>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace platform_test {
namespace {

// An address the compiler cannot see through, in the unmapped first page.
volatile std::uintptr_t wildAddress = 16;

void ReadWildAddress()
{
    (void)*reinterpret_cast<volatile const int*>(wildAddress);
}

volatile bool keepRecursing = true;

// Recurses until the stack runs out; each frame keeps its buffer alive.
[[gnu::noinline]] int RecurseWithoutEnd(volatile char* previous)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(previous[0] + 1);
    if (keepRecursing)
        return RecurseWithoutEnd(frame) + frame[1];
    return frame[0];
}

TEST(FaultGuardTest, BadReadsAndIllegalInstructionsBecomeErrorsAgainAndAgain)
{
    for (int round = 0; round < 3; ++round) {
        try {
            platform::RunUnderFaultGuard(ReadWildAddress);
            FAIL() << "no fault";
        } catch (const platform::HardwareFault& fault) {
            EXPECT_EQ(fault.SignalNumber(), SIGSEGV);
            EXPECT_STREQ(fault.what(), "Access violation reading 0x10");
        }
        try {
            platform::RunUnderFaultGuard([] { __builtin_trap(); });
            FAIL() << "no fault";
        } catch (const platform::HardwareFault& fault) {
            EXPECT_EQ(fault.SignalNumber(), SIGILL);
        }
    }
}

void WriteWildAddress()
{
    *reinterpret_cast<volatile int*>(wildAddress) = 1;
}

void JumpToWildAddress()
{
    reinterpret_cast<void (*)()>(wildAddress)();
}

// A routine that aborts has failed like one that faults, and the message
// says what each did and where.
TEST(FaultGuardTest, EachFaultSaysWhatItDidAndWhere)
{
    struct Case {
        void (*body)();
        int signalNumber;
        const char* message;
        const void* address;
    };
    const Case cases[] = {
        {ReadWildAddress, SIGSEGV, "Access violation reading 0x10", reinterpret_cast<const void*>(wildAddress)},
        {WriteWildAddress, SIGSEGV, "Access violation writing 0x10", reinterpret_cast<const void*>(wildAddress)},
        {JumpToWildAddress, SIGSEGV, "Access violation executing 0x10", reinterpret_cast<const void*>(wildAddress)},
        {std::abort, SIGABRT, "Aborted (the routine called abort)", nullptr},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.message);
        try {
            platform::RunUnderFaultGuard(row.body);
            FAIL() << "no fault";
        } catch (const platform::HardwareFault& fault) {
            EXPECT_EQ(fault.SignalNumber(), row.signalNumber);
            EXPECT_STREQ(fault.what(), row.message);
            EXPECT_EQ(fault.Address(), row.address);
        }
    }
}

TEST(FaultGuardTest, OrdinaryExceptionsAndResultsPassThrough)
{
    int ran = 0;
    platform::RunUnderFaultGuard([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_THROW(platform::RunUnderFaultGuard([] { throw std::runtime_error("plain"); }), std::runtime_error);
    // After an exception left it, the guard is no longer armed for the outer code's own faults,
    // but a new guard works as before.
    EXPECT_THROW(platform::RunUnderFaultGuard(ReadWildAddress), platform::HardwareFault);
}

TEST(FaultGuardTest, NestedGuardsCatchAtTheInnermost)
{
    bool innerCaught = false;
    platform::RunUnderFaultGuard([&] {
        try {
            platform::RunUnderFaultGuard(ReadWildAddress);
        } catch (const platform::HardwareFault&) {
            innerCaught = true;
        }
    });
    EXPECT_TRUE(innerCaught);
    EXPECT_THROW(platform::RunUnderFaultGuard([] { platform::RunUnderFaultGuard([] {}); ReadWildAddress(); }),
                 platform::HardwareFault);
}

// Validate All runs candidates on several threads at once: each thread's
// faults end only that thread's guarded body, however they interleave.
TEST(FaultGuardTest, FaultsOnManyThreadsAtOnceEachEndTheirOwnGuard)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    std::latch start(kThreads);
    std::vector<int> caught(kThreads, 0);
    std::vector<int> finished(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                try {
                    // Odd threads fault every round, even threads every other round.
                    platform::RunUnderFaultGuard([&] {
                        if (t % 2 == 1 || round % 2 == 0)
                            ReadWildAddress();
                        ++finished[static_cast<std::size_t>(t)];
                    });
                } catch (const platform::HardwareFault& fault) {
                    if (fault.SignalNumber() == SIGSEGV)
                        ++caught[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(caught[static_cast<std::size_t>(t)], t % 2 == 1 ? kRounds : kRounds / 2) << "thread " << t;
        EXPECT_EQ(finished[static_cast<std::size_t>(t)], t % 2 == 1 ? 0 : kRounds / 2) << "thread " << t;
    }
}

// A candidate that overruns its stack on a worker thread still reaches the
// handler, on that thread's own alternate stack.
TEST(FaultGuardTest, StackOverflowOnAWorkerThreadBecomesAnError)
{
    int signalNumber = 0;
    std::thread worker([&] {
        try {
            platform::RunUnderFaultGuard([] {
                volatile char first[1] = {0};
                (void)RecurseWithoutEnd(first);
            });
        } catch (const platform::HardwareFault& fault) {
            signalNumber = fault.SignalNumber();
        }
    });
    worker.join();
    EXPECT_EQ(signalNumber, SIGSEGV);
}

// A thread that already has an alternate stack (a sanitizer gives every
// thread one, and frees it when the thread ends) keeps it.
TEST(FaultGuardTest, AnAlternateStackTheThreadHasIsKept)
{
    constexpr std::size_t kOwnSize = 48 * 1024;
    stack_t own{};
    stack_t seen{};
    bool caught = false;
    std::thread worker([&] {
        const auto memory = std::make_unique<char[]>(kOwnSize);
        own.ss_sp = memory.get();
        own.ss_size = kOwnSize;
        ASSERT_EQ(sigaltstack(&own, nullptr), 0);
        try {
            platform::RunUnderFaultGuard(ReadWildAddress);
        } catch (const platform::HardwareFault&) {
            caught = true;
        }
        sigaltstack(nullptr, &seen);
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    });
    worker.join();
    EXPECT_TRUE(caught);
    EXPECT_EQ(seen.ss_flags & SS_DISABLE, 0);
    EXPECT_EQ(seen.ss_sp, own.ss_sp);
    EXPECT_EQ(seen.ss_size, kOwnSize);
}

} // namespace
} // namespace platform_test
