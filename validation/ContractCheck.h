#pragma once

#include "candidates/Candidate.h"
#include "validation/ValidationSuite.h"

#include <cstddef>
#include <cstdint>

namespace validation {

// The check a routine of the user's own, or one of our vector routines,
// gets after the 15 tests, for what they cannot show: pairs of strings of 0
// to lengths - 1 bytes (64 by default, so each starting at every offset
// from a 64-byte boundary; a vector routine gets twice its widest load, so
// that its loads on the way to a page end are seen at every offset too),
// each ending right before a page that may not be read, and each string
// against itself. A read past a terminator faults there; the strings, and
// as many bytes again before them, are compared with their copies after
// every call, so a write through either pointer shows. The first breach is
// reported (test number 0, the strings as they were before the call) and
// the check returns false; an over-read's fault is thrown on after the
// report, as platform::HardwareFault, as is any other fault or error.
inline constexpr std::size_t kContractLengths = 64;
inline constexpr std::size_t kLongestContractLengths = 128;
bool CheckContract(CandidateFunction candidate, const FailureReport& reportFailure,
                   std::size_t lengths = kContractLengths);

// The calls the check makes of a routine that keeps the contract: every
// length against every other and, the round after, against itself.
constexpr std::uint64_t ContractCheckCalls(std::size_t lengths)
{
    return std::uint64_t{lengths} * (lengths + 1);
}

} // namespace validation
