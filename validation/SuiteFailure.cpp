#include "validation/SuiteFailure.h"

#include "platform/FaultGuard.h"

namespace validation {

std::string FailureMessage(int testNumber, const char* string1, const char* string2)
{
    return "Function failed in Validate" + std::to_string(testNumber) + " String1: " + string1 +
           " String2: " + string2;
}

void RepeatFailingCall(CandidateFunction candidate, const char* string1, const char* string2)
{
    // The reporter also runs inside the first test's exception handler; its own
    // guard turns a fault into an ordinary throw there instead of jumping out of
    // the handler and stranding the exception being handled.
    platform::RunUnderFaultGuard([&] { (void)candidate(string1, string2); });
}

} // namespace validation
