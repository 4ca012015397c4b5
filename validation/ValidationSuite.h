#pragma once

#include "candidates/Candidate.h"
#include "candidates/StrIComp.h"
#include "validation/RandomGenerator.h"

#include <array>
#include <functional>
#include <string>

namespace validation {

// Told of a test's first mismatch, with the two strings exactly as compared.
using FailureReport = std::function<void(int testNumber, const char* string1, const char* string2)>;

// The fixed suite of 15 correctness tests. A check calls the reference and
// then the candidate on the same two strings and passes when the signs of the
// results agree; tests 13 and 14 call only the candidate, with the same
// pointer twice, and demand exactly 0. Each test stops at its first mismatch,
// which it reports before returning false.
//
// A fault inside a call leaves the suite without unwinding when the caller
// runs it under platform::RunUnderFaultGuard; the suite keeps everything that
// owns memory in the object itself, so the object must be built outside the
// guard.
class ValidationSuite {
public:
    static constexpr int kTestCount = 15;
    // The values a run that passes draws: 255 in test 3, 2000 each in tests 14 and 15.
    static constexpr std::uint64_t kPassingRunDraws = 255 + 2000 + 2000;

    // The product always checks against StrIComp; tests may pass another reference.
    ValidationSuite(CandidateFunction candidate, RandomGenerator& generator, FailureReport reportFailure,
                    CandidateFunction reference = &StrIComp);

    // Tests 1 to 15 in order; false at the first test that fails.
    bool Run();

    // One test by number, 1 to 15; throws std::out_of_range for any other number.
    bool RunTest(int testNumber);

private:
    using StandardTestString = std::array<char, 256>;

    // Inlined into every loop: a passing check costs the two calls, a
    // multiply and a branch.
    [[gnu::always_inline]] inline bool Check(int testNumber, const char* string1, const char* string2);
    // Out of line and cold, so that the loops keep the passing path straight.
    [[gnu::cold, gnu::noinline]] bool Fail(int testNumber, const char* string1, const char* string2);
    // A check whose results are not both positive or both negative: passes
    // when both are 0.
    [[gnu::cold, gnu::noinline]] bool CheckZeroOrFail(int testNumber, const char* string1, const char* string2,
                                                      std::int64_t expected, std::int64_t actual);

    bool EmptyAndOneLetterStrings();
    bool TwoLetterStrings();
    bool RandomByteReplacement();
    bool ByteSweep(int testNumber, std::size_t index);
    bool FirstByteGrid();
    bool TwoPositionGrid(int testNumber, std::size_t index);
    bool ThreePositionGrid();
    bool SelfComparisonGrid();
    bool GrowingRandomStringAgainstItself();
    bool GrowingRandomPair();

    static StandardTestString MakeStandardTestString();

    CandidateFunction candidate_;
    CandidateFunction reference_;
    RandomGenerator& generator_;
    FailureReport reportFailure_;
    // The growing strings of tests 14 and 15.
    std::string growing1_;
    std::string growing2_;
};

} // namespace validation
