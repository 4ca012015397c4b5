#pragma once

#include "candidates/Candidate.h"

#include <string>

namespace validation {

// "Function failed in Validate<test> String1: <first> String2: <second>".
std::string FailureMessage(int testNumber, const char* string1, const char* string2);

// Calls the candidate once more on the failing pair and drops the result; a
// fault in that call is thrown as platform::HardwareFault.
void RepeatFailingCall(CandidateFunction candidate, const char* string1, const char* string2);

} // namespace validation
