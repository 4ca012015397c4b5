#pragma once

#include <cstdint>

namespace sysinfo {

// The four registers one CPUID query returns.
struct CpuIdResult {
    std::uint32_t eax = 0;
    std::uint32_t ebx = 0;
    std::uint32_t ecx = 0;
    std::uint32_t edx = 0;
};

// count bits of a register, starting at bit low.
constexpr std::uint32_t RegisterBits(std::uint32_t value, unsigned low, unsigned count)
{
    return (value >> low) & ((1U << count) - 1U);
}

// The processor as identification sees it: the CPUID query, the CPUID
// presence test, the x87 probe, the XMM probe and the register state the
// operating system saves. Tests replace it with recorded register dumps.
class CpuIdSource {
public:
    virtual ~CpuIdSource() = default;
    virtual bool CpuIdSupported() = 0;
    // CPUID with leaf in EAX and sub-leaf 0 in ECX; only valid when CPUID exists.
    virtual CpuIdResult QueryCpuId(std::uint32_t leaf) = 0;
    virtual bool FpuPresent() = 0;
    // Executes an SSE instruction on XMM0; faults (SIGILL) when the operating
    // system has not enabled SSE state.
    virtual void ExecuteXmmProbe() = 0;
    // XCR0 as XGETBV reads it: the register state the operating system
    // saves. Only valid when CPUID leaf 1 reports OSXSAVE.
    virtual std::uint64_t ReadXcr0() = 0;
};

// The processor the program runs on.
class ProcessorCpuIdSource final : public CpuIdSource {
public:
    bool CpuIdSupported() override;
    CpuIdResult QueryCpuId(std::uint32_t leaf) override;
    bool FpuPresent() override;
    void ExecuteXmmProbe() override;
    std::uint64_t ReadXcr0() override;
};

CpuIdSource& SystemCpuIdSource();

} // namespace sysinfo
