#include "validation/SuiteFailure.h"

#include "platform/FaultGuard.h"

namespace validation {

std::string FailureMessage(int testNumber, const char* string1, const char* string2)
{
    return "Function failed in Validate" + std::to_string(testNumber) + " String1: " + string1 +
           " String2: " + string2;
}

std::string FailureMessage(const Mismatch& mismatch)
{
    const char* what = nullptr;
    switch (mismatch.breach) {
    case ContractBreach::None: return FailureMessage(mismatch.testNumber, mismatch.string1, mismatch.string2);
    case ContractBreach::ReadsPastTheEnd: what = "reads past the end of a string"; break;
    case ContractBreach::ChangesArguments: what = "changes its arguments"; break;
    }
    return std::string("Function ") + what + " in Validate String1: " + mismatch.string1 +
           " String2: " + mismatch.string2;
}

void RepeatFailingCall(CandidateFunction candidate, const Mismatch& mismatch)
{
    if (mismatch.breach != ContractBreach::None)
        return;
    // The reporter also runs inside the first test's exception handler; its own
    // guard turns a fault into an ordinary throw there instead of jumping out of
    // the handler and stranding the exception being handled.
    platform::RunUnderFaultGuard([&] { (void)candidate(mismatch.string1, mismatch.string2); });
}

} // namespace validation
