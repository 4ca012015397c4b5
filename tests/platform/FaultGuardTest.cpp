#include "platform/FaultGuard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <stdexcept>

namespace platform_test {
namespace {

// An address the compiler cannot see through, in the unmapped first page.
volatile std::uintptr_t wildAddress = 16;

void ReadWildAddress()
{
    (void)*reinterpret_cast<volatile const int*>(wildAddress);
}

TEST(FaultGuardTest, BadReadsAndIllegalInstructionsBecomeErrorsAgainAndAgain)
{
    for (int round = 0; round < 3; ++round) {
        try {
            platform::RunUnderFaultGuard(ReadWildAddress);
            FAIL() << "no fault";
        } catch (const platform::HardwareFault& fault) {
            EXPECT_EQ(fault.SignalNumber(), SIGSEGV);
            EXPECT_STREQ(fault.what(), "Access violation at address 0x10");
        }
        try {
            platform::RunUnderFaultGuard([] { __builtin_trap(); });
            FAIL() << "no fault";
        } catch (const platform::HardwareFault& fault) {
            EXPECT_EQ(fault.SignalNumber(), SIGILL);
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

} // namespace
} // namespace platform_test
