#include "platform/ProcessorInstructions.h"

#include "platform/FaultGuard.h"

#include <gtest/gtest.h>

namespace platform_test {
namespace {

using namespace platform;

// Every x86-64 processor has CPUID, an x87 unit and SSE enabled by the system.
TEST(ProcessorInstructionsTest, ProbesAnswerOnThisProcessor)
{
    EXPECT_TRUE(EflagsIdBitToggles());
    EXPECT_TRUE(X87UnitAnswers());
    EXPECT_NO_THROW(RunUnderFaultGuard([] { ExecuteXmmInstruction(); }));
    const auto leaf0 = ExecuteCpuId(0, 0);
    EXPECT_GE(leaf0[0], 1U);
    const auto leaf1 = ExecuteCpuId(1, 0);
    EXPECT_NE(leaf1[3] & (1U << 26), 0U) << "SSE2";
    EXPECT_NE(ExecuteRdtsc(), 0U);
}

} // namespace
} // namespace platform_test
