/*
 * Answers identification queries from the real processor through the platform layer's instruction
 * functions, holding no state of its own.
 */
#include "sysinfo/CpuIdSource.h"

#include "platform/ProcessorInstructions.h"

namespace sysinfo {

bool ProcessorCpuIdSource::CpuIdSupported()
{
    return platform::EflagsIdBitToggles();
}

CpuIdResult ProcessorCpuIdSource::QueryCpuId(std::uint32_t leaf)
{
    // CpuIdResult is filled by position, so the array must hold EAX, EBX, ECX and EDX in that
    // order.
    const auto registers = platform::ExecuteCpuId(leaf, 0);
    return {registers[0], registers[1], registers[2], registers[3]};
}

bool ProcessorCpuIdSource::FpuPresent()
{
    return platform::X87UnitAnswers();
}

void ProcessorCpuIdSource::ExecuteXmmProbe()
{
    platform::ExecuteXmmInstruction();
}

std::uint64_t ProcessorCpuIdSource::ReadXcr0()
{
    return platform::ExecuteXgetbv();
}

CpuIdSource& SystemCpuIdSource()
{
    // Built on the first call; the language makes that initialisation happen once even with
    // several threads.
    static ProcessorCpuIdSource source;
    return source;
}

} // namespace sysinfo
