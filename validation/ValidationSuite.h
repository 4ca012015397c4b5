#pragma once

#include "candidates/Candidate.h"
#include "candidates/StrIComp.h"
#include "validation/RandomGenerator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace validation {

// A part of the contract that the 15 tests do not show broken and the
// contract check of a routine of the user's own does.
enum class ContractBreach { None, ReadsPastTheEnd, ChangesArguments };

// A byte of an argument that a call changed, at its offset from the start
// of that string (negative: before it).
struct ChangedByte {
    int string = 1; // 1 or 2: which argument
    std::ptrdiff_t offset = 0;
    unsigned char before = 0;
    unsigned char after = 0;

    friend bool operator==(const ChangedByte&, const ChangedByte&) = default;
};

// A first mismatch as the test met it: the test (0 for the contract check)
// and the two strings exactly as compared.
struct Mismatch {
    int testNumber = 0;
    const char* string1 = "";
    const char* string2 = "";
    // What the candidate returned; none when the call raised instead.
    std::optional<std::int32_t> returned;
    // The reference's result, whose sign was due; none where the test
    // demands exactly 0 of the same pointer twice.
    std::optional<std::int32_t> reference;
    ContractBreach breach = ContractBreach::None;
    // For ChangesArguments: the first byte that changed.
    std::optional<ChangedByte> changed;
};

// Told of a test's first mismatch.
using FailureReport = std::function<void(const Mismatch& mismatch)>;

// A stretch of the suite that runs on its own and makes the calls the whole
// run makes there, in the same order: one test, or of the self-comparison
// grid, which makes almost every call of a run, the outer steps (one value
// each of S[6], S[5] and S[4]) from firstStep to before endStep. Every test builds
// its strings afresh, so all a slice needs of the run before it is the
// generator's state, and a run that passed so far has drawn exactly
// drawsBefore values where the slice begins.
struct SuiteSlice {
    int testNumber = 0;
    int firstStep = 0;
    int endStep = 1;
    std::uint64_t drawsBefore = 0;
    // The candidate's and the reference's calls in a passing run: the slice's share of the work.
    std::uint64_t calls = 0;
};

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

    // The self-comparison grid's outer steps (one value each of S[6], S[5]
    // and S[4]), each a slice of its own: short enough that many workers
    // end an entry together soon after it begins.
    static constexpr int kSelfComparisonSteps = 3 * 6 * 8;

    // The 15 tests as slices, in their order.
    static std::span<const SuiteSlice> Slices();

    // Tests 1 to 15 in order (every slice); false at the first test that fails.
    bool Run();

    // One slice, the generator in the state the run has where it begins;
    // false at its first mismatch.
    bool RunSlice(const SuiteSlice& slice);

    // The test running, or the last one run: where a fault that left Run happened.
    int CurrentTest() const { return currentTest_; }

    // One test by number, 1 to 15; throws std::out_of_range for any other number.
    bool RunTest(int testNumber);

private:
    using StandardTestString = std::array<char, 256>;

    // Inlined into every loop: a passing check costs the two calls, a
    // multiply and a branch.
    [[gnu::always_inline]] inline bool Check(int testNumber, const char* string1, const char* string2);
    // Out of line and cold, so that the loops keep the passing path straight.
    [[gnu::cold, gnu::noinline]] bool Fail(int testNumber, const char* string1, const char* string2,
                                           std::int32_t returned, std::optional<std::int32_t> reference);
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
    bool SelfComparisonGrid(int firstStep, int endStep);
    bool GrowingRandomStringAgainstItself();
    bool GrowingRandomPair();

    static StandardTestString MakeStandardTestString();

    CandidateFunction candidate_;
    CandidateFunction reference_;
    RandomGenerator& generator_;
    FailureReport reportFailure_;
    int currentTest_ = 0;
    // The growing strings of tests 14 and 15.
    std::string growing1_;
    std::string growing2_;
};

} // namespace validation
