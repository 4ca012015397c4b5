#pragma once

#include "candidates/Candidate.h"
#include "validation/ValidationSuite.h"

#include <cstdint>

namespace validation {

// The check a routine of the user's own gets after the 15 tests, for what
// they cannot show: pairs of strings of 0 to 63 bytes, so starting at every
// offset 0 to 15 from a 16-byte boundary, each ending right before a page
// that may not be read, and each string against itself. A read past a
// terminator faults there; the strings, and as many bytes again before
// them, are compared with their copies after every call, so a write through
// either pointer shows. The first breach is reported (test number 0, the
// strings as they were before the call) and the check returns false; an
// over-read's fault is thrown on after the report, as
// platform::HardwareFault, as is any other fault or error.
bool CheckContract(CandidateFunction candidate, const FailureReport& reportFailure);

// The calls the check makes of a routine that keeps the contract.
extern const std::uint64_t kContractCheckCalls;

} // namespace validation
