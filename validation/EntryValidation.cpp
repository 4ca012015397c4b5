#include "validation/EntryValidation.h"

#include "modern/VectorRoutines.h"
#include "platform/FaultGuard.h"
#include "registry/GuestEntries.h"
#include "validation/ContractCheck.h"
#include "validation/SuiteFailure.h"

#include <exception>
#include <span>

namespace validation {
namespace {

// What left the suite, as a phrase.
std::string FaultText(const std::exception_ptr& failure)
{
    // Rethrowing is how the stored error's type is recovered. A hardware fault gives its own text;
    // another error with the message x gives: Error "x" raised. RunSuite appends the place.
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

// The lengths of the contract check a routine gets after the 15 tests, 0
// for none: the field's routines keep exactly the 15 tests; a guest gets the
// contract check, and a vector routine the check to twice its widest load.
std::size_t ContractLengths(CandidateFunction candidate)
{
    if (modern::FindVectorRoutine(candidate) != nullptr) {
        static_assert(2 * modern::kWidestLoad == kLongestContractLengths);
        return kLongestContractLengths;
    }
    return registry::IsGuestFunction(candidate) ? kContractLengths : 0;
}

// Runs `tests` on a suite of candidate under the fault guard and, when they
// pass and contractLengths is not 0, the contract check to that length after them.
template <class Tests>
SuiteVerdict RunGuarded(CandidateFunction candidate, RandomGenerator& generator, const FailureReport& reportFailure,
                        std::size_t contractLengths, const Tests& tests)
{
    SuiteVerdict verdict;
    // Built outside the guard: a fault abandons the guarded body without
    // running destructors, and the suite owns the growing strings.
    ValidationSuite suite(candidate, generator, reportFailure);
    bool testsPassed = false;
    try {
        platform::RunUnderFaultGuard([&] { testsPassed = tests(suite); });
        verdict.passed =
            testsPassed && (contractLengths == 0 || CheckContract(candidate, reportFailure, contractLengths));
    } catch (...) {
        const std::string where =
            testsPassed ? " in the contract check" : " in test " + std::to_string(suite.CurrentTest());
        verdict.fault = FaultText(std::current_exception()) + where;
        verdict.passed = false;
    }
    return verdict;
}

// Validates with `run` from the generator's state as given, calling handle
// at each mismatch as ValidateEntry does.
template <class Run>
EntryOutcome Validate(const Run& run, RandomGenerator generator, const FailureReport& handle)
{
    EntryOutcome outcome;
    const SuiteVerdict verdict = run(generator, [&](const Mismatch& mismatch) {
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

FailureReport RepeatingFailingCalls(CandidateFunction candidate)
{
    return [candidate](const Mismatch& mismatch) { RepeatFailingCall(candidate, mismatch); };
}

} // namespace

SuiteVerdict RunSuite(CandidateFunction candidate, RandomGenerator& generator, const FailureReport& reportFailure)
{
    return RunGuarded(candidate, generator, reportFailure, ContractLengths(candidate),
                      [](ValidationSuite& suite) { return suite.Run(); });
}

std::vector<SuiteSlice> EntrySlices(CandidateFunction candidate)
{
    const std::span<const SuiteSlice> tests = ValidationSuite::Slices();
    std::vector<SuiteSlice> slices(tests.begin(), tests.end());
    if (const std::size_t lengths = ContractLengths(candidate); lengths != 0)
        slices.push_back({.testNumber = 0,
                          .drawsBefore = ValidationSuite::kPassingRunDraws,
                          .calls = ContractCheckCalls(lengths)});
    return slices;
}

EntryOutcome ValidateEntry(CandidateFunction candidate, RandomGenerator generator, const FailureReport& handle)
{
    return Validate(
        [candidate](RandomGenerator& state, const FailureReport& report) { return RunSuite(candidate, state, report); },
        generator, handle);
}

EntryOutcome ValidateEntry(CandidateFunction candidate, RandomGenerator generator)
{
    return ValidateEntry(candidate, generator, RepeatingFailingCalls(candidate));
}

EntryOutcome ValidateSlice(CandidateFunction candidate, const SuiteSlice& slice, RandomGenerator generator)
{
    const bool contractCheck = slice.testNumber == 0;
    return Validate(
        [&](RandomGenerator& state, const FailureReport& report) {
            return RunGuarded(candidate, state, report, contractCheck ? ContractLengths(candidate) : 0,
                              [&](ValidationSuite& suite) { return contractCheck || suite.RunSlice(slice); });
        },
        generator, RepeatingFailingCalls(candidate));
}

} // namespace validation
