#pragma once

#include "candidates/Candidate.h"
#include "validation/RandomGenerator.h"
#include "validation/ValidationSuite.h"

#include <optional>
#include <string>
#include <vector>

namespace validation {

// The command that validates one entry, as its button reads when idle; an
// exit() from a routine it runs is said to happen during it.
inline constexpr const char* kValidateCommandName = "Validate";

// What ended a suite early besides a mismatch.
struct SuiteVerdict {
    bool passed = false;
    // For a fault or an error that left the suite: which, and in which test
    // ("Access violation reading 0x10 in test 3"); empty otherwise.
    std::string fault;
};

// Runs the suite on candidate as the Validate command does: under the fault
// guard, any error or processor fault that leaves it counting as a failure.
// A routine of the user's own (a guest of the registry) that passes the 15
// tests then gets the contract check as well.
SuiteVerdict RunSuite(CandidateFunction candidate, RandomGenerator& generator, const FailureReport& reportFailure);

// The slices RunSuite runs candidate in, in their order: the suite's, and
// for a guest's routine or a vector routine the contract check after them,
// as a slice whose test number is 0.
std::vector<SuiteSlice> EntrySlices(CandidateFunction candidate);

// A suite's first mismatch, kept: the test and the two strings it compared,
// with the results and the breach as the test met them.
struct SuiteMismatch {
    int testNumber = 0;
    std::string string1;
    std::string string2;
    std::optional<std::int32_t> returned;
    std::optional<std::int32_t> reference;
    ContractBreach breach = ContractBreach::None;
    std::optional<ChangedByte> changed;

    friend bool operator==(const SuiteMismatch&, const SuiteMismatch&) = default;
};

// What validating one entry gave, kept to be shown later by the thread that
// owns the window.
struct EntryOutcome {
    bool passed = false;
    // The failure boxes' texts, in the order the Validate command shows them.
    std::vector<std::string> failureMessages;
    std::optional<SuiteMismatch> firstMismatch;
    // What ended the suite, if a fault or an error did (SuiteVerdict::fault).
    std::string fault;
    // True when the entry failed while other entries ran beside it and
    // passed validated alone, which the outcome then shows.
    bool failedOnlyBesideOthers = false;
    // The generator as the run left it.
    RandomGenerator generatorAfter;

    friend bool operator==(const EntryOutcome&, const EntryOutcome&) = default;
};

// Validates candidate from the generator's state as given, calling handle at
// each mismatch after noting it and before keeping its box's text (a throw
// from handle, as from a repeated call that faults, keeps no text).
EntryOutcome ValidateEntry(CandidateFunction candidate, RandomGenerator generator, const FailureReport& handle);

// Validates candidate from the generator's state as given, repeating each
// failing call. It calls the candidate and touches nothing that is shared,
// so any thread may run it.
EntryOutcome ValidateEntry(CandidateFunction candidate, RandomGenerator generator);

// One of candidate's EntrySlices as ValidateEntry runs the whole, from the
// generator's state where the slice begins: what the whole run gives when
// every slice before this one passed and this one ends it (by a mismatch or
// a fault, or by being the last), the generator's state after it too.
EntryOutcome ValidateSlice(CandidateFunction candidate, const SuiteSlice& slice, RandomGenerator generator);

} // namespace validation
