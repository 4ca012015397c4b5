#include "validation/EntryValidation.h"

#include "modern/VectorRoutines.h"
#include "platform/FaultGuard.h"
#include "registry/GuestEntries.h"
#include "validation/ContractCheck.h"
#include "validation/SuiteFailure.h"

#include <exception>

namespace validation {
namespace {

// What left the suite, as a phrase.
std::string FaultText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const platform::HardwareFault& fault) {
        return fault.what();
    } catch (const std::exception& error) {
        return std::string("Error \"") + error.what() + "\" raised";
    } catch (...) {
        return "An unknown error raised";
    }
}

// The field's routines keep exactly the 15 tests; a guest gets the contract
// check, and a vector routine the check to twice its widest load.
bool ContractHolds(CandidateFunction candidate, const FailureReport& reportFailure)
{
    if (modern::FindVectorRoutine(candidate) != nullptr) {
        static_assert(2 * modern::kWidestLoad == kLongestContractLengths);
        return CheckContract(candidate, reportFailure, kLongestContractLengths);
    }
    return !registry::IsGuestFunction(candidate) || CheckContract(candidate, reportFailure);
}

} // namespace

SuiteVerdict RunSuite(CandidateFunction candidate, RandomGenerator& generator, const FailureReport& reportFailure)
{
    SuiteVerdict verdict;
    // Built outside the guard: a fault abandons the guarded body without
    // running destructors, and the suite owns the growing strings.
    ValidationSuite suite(candidate, generator, reportFailure);
    bool suitePassed = false;
    try {
        platform::RunUnderFaultGuard([&] { suitePassed = suite.Run(); });
        verdict.passed = suitePassed && ContractHolds(candidate, reportFailure);
    } catch (...) {
        const std::string where =
            suitePassed ? " in the contract check" : " in test " + std::to_string(suite.CurrentTest());
        verdict.fault = FaultText(std::current_exception()) + where;
        verdict.passed = false;
    }
    return verdict;
}

EntryOutcome ValidateEntry(CandidateFunction candidate, RandomGenerator generator, const FailureReport& handle)
{
    EntryOutcome outcome;
    const SuiteVerdict verdict = RunSuite(candidate, generator, [&](const Mismatch& mismatch) {
        // Kept before the repeated call, which may fault: the mismatch happened all the same.
        if (!outcome.firstMismatch)
            outcome.firstMismatch = SuiteMismatch{mismatch.testNumber, mismatch.string1, mismatch.string2,
                                                  mismatch.returned,   mismatch.reference, mismatch.breach,
                                                  mismatch.changed};
        handle(mismatch);
        outcome.failureMessages.push_back(FailureMessage(mismatch));
    });
    outcome.passed = verdict.passed;
    outcome.fault = verdict.fault;
    outcome.generatorAfter = generator;
    return outcome;
}

EntryOutcome ValidateEntry(CandidateFunction candidate, RandomGenerator generator)
{
    return ValidateEntry(candidate, generator,
                         [candidate](const Mismatch& mismatch) { RepeatFailingCall(candidate, mismatch); });
}

} // namespace validation
