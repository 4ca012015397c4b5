#include "modern/VectorUsability.h"

namespace modern {
namespace {

using sysinfo::CpuIdResult;

constexpr bool Bit(std::uint32_t value, unsigned bit)
{
    return sysinfo::RegisterBits(value, bit, 1) != 0;
}

// XCR0: SSE (1) and AVX (2) state; opmask (5), upper ZMM0-15 (6) and ZMM16-31 (7).
constexpr std::uint64_t kYmmState = 0x06;
constexpr std::uint64_t kZmmState = 0xE6;

} // namespace

bool FeatureUsable(VectorFeature feature, sysinfo::CpuIdSource& cpuid)
{
    if (!cpuid.CpuIdSupported())
        return false;
    const std::uint32_t highestLeaf = cpuid.QueryCpuId(0).eax;
    if (highestLeaf < 1)
        return false;
    const CpuIdResult leaf1 = cpuid.QueryCpuId(1);
    if (feature == VectorFeature::kSse2)
        return Bit(leaf1.edx, 26);
    // AVX and OSXSAVE: the instructions exist and XGETBV may be asked.
    if (highestLeaf < 7 || !Bit(leaf1.ecx, 28) || !Bit(leaf1.ecx, 27))
        return false;
    const std::uint64_t saved = cpuid.ReadXcr0();
    const CpuIdResult leaf7 = cpuid.QueryCpuId(7);
    if (feature == VectorFeature::kAvx2)
        return (saved & kYmmState) == kYmmState && Bit(leaf7.ebx, 5);
    // AVX512F and AVX512BW.
    return (saved & kZmmState) == kZmmState && Bit(leaf7.ebx, 16) && Bit(leaf7.ebx, 30);
}

} // namespace modern
