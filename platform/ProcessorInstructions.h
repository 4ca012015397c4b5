#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The processor instructions that identification and clock measurement rest
// on, executed directly. Everything above them works on the values they yield.

// CPUID with leaf in EAX and subLeaf in ECX: EAX, EBX, ECX, EDX in this order.
std::array<std::uint32_t, 4> ExecuteCpuId(std::uint32_t leaf, std::uint32_t subLeaf);

// True when the EFLAGS ID bit (bit 21) can be inverted, which means CPUID exists.
bool EflagsIdBitToggles();

// True when an x87 unit answers FNINIT with a zero status word and the
// initial control word.
bool X87UnitAnswers();

// Executes one SSE instruction on XMM0. Where the operating system has not
// enabled SSE state this raises SIGILL; run it under a fault guard.
void ExecuteXmmInstruction();

// XGETBV with ECX 0: XCR0, the register state the operating system saves.
// Raises SIGILL where CPUID leaf 1 does not report OSXSAVE.
std::uint64_t ExecuteXgetbv();

// The time-stamp counter (RDTSC).
std::uint64_t ExecuteRdtsc();

} // namespace platform
