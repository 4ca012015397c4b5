#include "platform/ProcessorInstructions.h"

#include <cpuid.h>
#include <x86intrin.h>

namespace platform {

std::array<std::uint32_t, 4> ExecuteCpuId(std::uint32_t leaf, std::uint32_t subLeaf)
{
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    __cpuid_count(leaf, subLeaf, eax, ebx, ecx, edx);
    return {eax, ebx, ecx, edx};
}

bool EflagsIdBitToggles()
{
    constexpr unsigned long long kIdFlag = 0x200000;
    // The builtins keep the stack pushes away from the red zone that inline
    // pushf/popf would overwrite.
    const unsigned long long original = __builtin_ia32_readeflags_u64();
    __builtin_ia32_writeeflags_u64(original ^ kIdFlag);
    const unsigned long long readBack = __builtin_ia32_readeflags_u64();
    __builtin_ia32_writeeflags_u64(original);
    return readBack != original;
}

bool X87UnitAnswers()
{
    // A status word that FNSTSW does not overwrite keeps this pattern.
    std::uint16_t status = 0x5A5A;
    __asm__ volatile("fninit\n\tfnstsw %0" : "+m"(status) : : "st", "st(1)", "st(2)", "st(3)", "st(4)",
                     "st(5)", "st(6)", "st(7)");
    if (status != 0)
        return false;
    std::uint16_t control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    // After FNINIT the exception masks are set and the reserved bit 12 is clear.
    return (control & 0x103F) == 0x003F;
}

void ExecuteXmmInstruction()
{
    __asm__ volatile("andps %%xmm0, %%xmm0" : : : "xmm0");
}

std::uint64_t ExecuteXgetbv()
{
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (std::uint64_t{high} << 32) | low;
}

std::uint64_t ExecuteRdtsc()
{
    return __rdtsc();
}

} // namespace platform
