#pragma once

#include "candidates/Candidate.h"
#include "validation/RandomGenerator.h"
#include "validation/ValidationSuite.h"

#include <optional>
#include <string>
#include <vector>

namespace validation {

// Runs the suite on candidate as the Validate command does: under the fault
// guard, any error or processor fault that leaves it counting as a failure.
bool SuitePasses(CandidateFunction candidate, RandomGenerator& generator, const FailureReport& reportFailure);

// A suite's first mismatch: the test and the two strings it compared.
struct SuiteMismatch {
    int testNumber = 0;
    std::string string1;
    std::string string2;

    friend bool operator==(const SuiteMismatch&, const SuiteMismatch&) = default;
};

// What validating one entry gave, kept to be shown later by the thread that
// owns the window.
struct EntryOutcome {
    bool passed = false;
    // The failure boxes' texts, in the order the Validate command shows them.
    std::vector<std::string> failureMessages;
    std::optional<SuiteMismatch> firstMismatch;
    // The generator as the run left it.
    RandomGenerator generatorAfter;

    friend bool operator==(const EntryOutcome&, const EntryOutcome&) = default;
};

// Validates candidate from the generator's state as given. It calls the
// candidate and touches nothing that is shared, so any thread may run it.
EntryOutcome ValidateEntry(CandidateFunction candidate, RandomGenerator generator);

} // namespace validation
