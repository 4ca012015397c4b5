// Which vector routines a processor can run, decided from recorded CPUID
// dumps and the operating system's saved register state.

#include "modern/VectorUsability.h"
#include "tests/sysinfo/FakeMachine.h"
#include "tests/sysinfo/RecordedProcessors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace modern_test {
namespace {

using modern::FeatureUsable;
using modern::VectorFeature;
using sysinfo_test::RecordedCpuId;

// What each recorded processor can run. None of the dumps records leaf 7,
// so none shows AVX2 or AVX-512; the Pentium III has no SSE2.
const std::map<std::string, bool> kSse2OfProcessor = {
    {"Intel Pentium M (Dothan, 6D6)", true},
    {"Intel Core Duo T2400 (Yonah, 6E8)", true},
    {"Intel Pentium 4 2.40GHz (Northwood, F27)", true},
    {"Intel Pentium III 450 (Katmai, 673)", false},
    {"AMD Athlon 64 X2 3800+ (Manchester, 20FB1)", true},
    {"AMD Athlon 64 2800+ (ClawHammer, F4A)", true},
    {"AMD Ryzen 7 1800X (Summit Ridge, 800F11)", true},
    {"VIA Nano L3050 (Isaiah CNB, 6F8)", true},
};

TEST(VectorUsability, RecordedProcessorsRunOnlyWhatTheyHave)
{
    ASSERT_EQ(sysinfo_test::RecordedProcessors().size(), kSse2OfProcessor.size());
    for (const sysinfo_test::RecordedProcessor& processor : sysinfo_test::RecordedProcessors()) {
        RecordedCpuId cpuid(processor.leaves);
        // Even with every state saved, a processor without the feature bits runs none of them.
        cpuid.xcr0 = 0xE7;
        EXPECT_EQ(FeatureUsable(VectorFeature::kSse2, cpuid), kSse2OfProcessor.at(processor.name)) << processor.name;
        EXPECT_FALSE(FeatureUsable(VectorFeature::kAvx2, cpuid)) << processor.name;
        EXPECT_FALSE(FeatureUsable(VectorFeature::kAvx512Bw, cpuid)) << processor.name;
    }
}

TEST(VectorUsability, WithoutCpuIdNothingRuns)
{
    RecordedCpuId cpuid(sysinfo_test::RecordedProcessorNamed("AMD Ryzen 7 1800X (Summit Ridge, 800F11)").leaves);
    cpuid.cpuIdSupported = false;
    EXPECT_FALSE(FeatureUsable(VectorFeature::kSse2, cpuid));
}

// The Ryzen's dump with a leaf 7 added: the feature bits and the saved state
// must both be there, and without OSXSAVE the saved state counts for nothing.
TEST(VectorUsability, WiderRoutinesNeedTheFeatureAndTheSavedState)
{
    constexpr std::uint32_t kAvx2 = 1U << 5;
    constexpr std::uint32_t kAvx512 = (1U << 16) | (1U << 30);
    struct Case {
        const char* what;
        std::uint32_t leaf7Ebx;
        std::uint64_t xcr0;
        bool osxsave;
        bool avx2;
        bool avx512;
    };
    const Case cases[] = {
        {"AVX2, YMM saved", kAvx2, 0x07, true, true, false},
        {"AVX2, YMM not saved", kAvx2, 0x03, true, false, false},
        {"AVX2, no OSXSAVE", kAvx2, 0x07, false, false, false},
        {"AVX-512BW, ZMM saved", kAvx2 | kAvx512, 0xE7, true, true, true},
        {"AVX-512BW, only YMM saved", kAvx2 | kAvx512, 0x07, true, true, false},
        {"AVX-512BW, upper ZMM16-31 not saved", kAvx2 | kAvx512, 0x67, true, true, false},
        {"AVX-512F without BW", kAvx2 | (1U << 16), 0xE7, true, true, false},
        {"state saved, no feature bits", 0, 0xE7, true, false, false},
    };
    const auto& ryzen = sysinfo_test::RecordedProcessorNamed("AMD Ryzen 7 1800X (Summit Ridge, 800F11)");
    for (const Case& c : cases) {
        RecordedCpuId cpuid(ryzen.leaves);
        cpuid.Set(7, {0, c.leaf7Ebx, 0, 0});
        cpuid.xcr0 = c.xcr0;
        if (!c.osxsave) {
            sysinfo::CpuIdResult leaf1 = cpuid.QueryCpuId(1);
            leaf1.ecx &= ~(1U << 27);
            cpuid.Set(1, leaf1);
        }
        EXPECT_TRUE(FeatureUsable(VectorFeature::kSse2, cpuid)) << c.what;
        EXPECT_EQ(FeatureUsable(VectorFeature::kAvx2, cpuid), c.avx2) << c.what;
        EXPECT_EQ(FeatureUsable(VectorFeature::kAvx512Bw, cpuid), c.avx512) << c.what;
    }
}

} // namespace
} // namespace modern_test
