#include "validation/EntryValidation.h"

#include "platform/FaultGuard.h"
#include "validation/SuiteFailure.h"

namespace validation {

bool SuitePasses(CandidateFunction candidate, RandomGenerator& generator, const FailureReport& reportFailure)
{
    bool passed = false;
    try {
        // Built outside the guard: a fault abandons the guarded body without
        // running destructors, and the suite owns the growing strings.
        ValidationSuite suite(candidate, generator, reportFailure);
        platform::RunUnderFaultGuard([&] { passed = suite.Run(); });
    } catch (...) {
        passed = false;
    }
    return passed;
}

EntryOutcome ValidateEntry(CandidateFunction candidate, RandomGenerator generator)
{
    EntryOutcome outcome;
    outcome.passed = SuitePasses(candidate, generator, [&](int testNumber, const char* string1, const char* string2) {
        // Kept before the repeated call, which may fault: the mismatch happened all the same.
        if (!outcome.firstMismatch)
            outcome.firstMismatch = SuiteMismatch{testNumber, string1, string2};
        RepeatFailingCall(candidate, string1, string2);
        outcome.failureMessages.push_back(FailureMessage(testNumber, string1, string2));
    });
    outcome.generatorAfter = generator;
    return outcome;
}

} // namespace validation
