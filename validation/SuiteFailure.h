#pragma once

#include "candidates/Candidate.h"
#include "validation/ValidationSuite.h"

#include <string>

namespace validation {

// "Function failed in Validate<test> String1: <first> String2: <second>".
std::string FailureMessage(int testNumber, const char* string1, const char* string2);

// The box's text for a mismatch: the form above for a test; for a breach of
// the contract check "Function reads past the end of a string in Validate
// String1: ... String2: ..." or "Function changes its arguments in Validate ...".
std::string FailureMessage(const Mismatch& mismatch);

// Calls the candidate once more on a test's failing pair and drops the
// result; a fault in that call is thrown as platform::HardwareFault. A
// breach of the contract check is not repeated: its strings were where
// only the check can place them.
void RepeatFailingCall(CandidateFunction candidate, const Mismatch& mismatch);

} // namespace validation
