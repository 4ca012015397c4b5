/*
 * Puts a candidate string comparison through fifteen tests. Tests 13 and 14 want exactly 0 for a
 * string against itself; the others compare the sign of its result with a reference routine's. A
 * compile-time table cuts the tests into slices, which Run takes in order up to the first failure
 * and RunSlice takes singly. A mismatch goes through Fail to the report callback and ends its
 * test. Tests 3, 14 and 15 draw from one generator, so the strings they see depend on the draws
 * made before them.
 */
#include "validation/ValidationSuite.h"

#include "candidates/Candidate.h"
#include "platform/FaultGuard.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace validation {
namespace {

// The calls and draws of tests 14 and 15 and the room reserved for the growing strings follow from
// this count. Changing it also moves the total that the static_assert below holds to
// kPassingRunDraws.
constexpr int kGrowingIterations = 2000;

struct StringPair {
    std::string_view string1;
    std::string_view string2;
};

constexpr StringPair kOneLetterCases[] = {
    {"", ""}, {"", "R"}, {"R", ""}, {"A", "A"}, {"a", "A"}, {"A", "a"},
};

constexpr StringPair kTwoLetterCases[] = {
    {"AB", "AB"}, {"Ab", "AB"}, {"Zb", "AB"}, {"A", "AB"},
    {"Ab", "A"},  {"Ab", ""},   {"", "A"},    {"AB", "Ab"},
};

// Writes every byte of the buffer: the text, then zeros to its end.
template <std::size_t Size>
void Load(std::array<char, Size>& buffer, std::string_view text)
{
    // Clearing the tail matters when a shorter text follows a longer one: loading "A" after "Zb"
    // must not leave the b behind.
    for (std::size_t i = 0; i < Size; ++i)
        buffer[i] = i < text.size() ? text[i] : '\0';
}

char Byte(int value)
{
    return static_cast<char>(value);
}

// What a passing run of one test does: its outer steps (1 where it is not
// divided), the values it draws and the calls it makes, both routines'.
struct TestShape {
    int steps;
    std::uint64_t draws;
    std::uint64_t calls;
};

// Four nested loops of 26 values give 26 * 26 * 26 * 26 = 456,976 pairs, each costing one
// reference call and one candidate call.
constexpr std::uint64_t kTwoPositionGridCalls = 2 * 456'976;

// These figures must match the loops below. Test 12, for example, makes 8 * 6 * 6 * 6 * 16 * 51 =
// 1,410,048 pairs; test 13 counts single calls because no reference runs there. A wrong draw count
// would give the slices of later tests a wrong starting point in the generator's sequence.
constexpr TestShape kTestShapes[ValidationSuite::kTestCount] = {
    {1, 0, 2 * 6},
    {1, 0, 2 * 8},
    {1, 255, 2 * 255},
    {1, 0, 2 * 512},
    {1, 0, 2 * 512},
    {1, 0, 2 * 65'536},
    {1, 0, kTwoPositionGridCalls},
    {1, 0, kTwoPositionGridCalls},
    {1, 0, kTwoPositionGridCalls},
    {1, 0, kTwoPositionGridCalls},
    {1, 0, kTwoPositionGridCalls},
    {1, 0, 2 * 1'410'048},
    {ValidationSuite::kSelfComparisonSteps, 0, 111'476'736},
    {1, kGrowingIterations, kGrowingIterations},
    {1, kGrowingIterations, 2 * kGrowingIterations},
};

constexpr std::size_t kSliceCount = ValidationSuite::kTestCount - 1 + ValidationSuite::kSelfComparisonSteps;

constexpr std::array<SuiteSlice, kSliceCount> kSlices = [] {
    std::array<SuiteSlice, kSliceCount> slices{};
    std::size_t next = 0;
    std::uint64_t drawn = 0;
    for (int test = 1; test <= ValidationSuite::kTestCount; ++test) {
        const TestShape& shape = kTestShapes[test - 1];
        for (int step = 0; step < shape.steps; ++step)
            slices[next++] = {test, step, step + 1, drawn, shape.calls / static_cast<std::uint64_t>(shape.steps)};
        // Added once per test, after its steps, so all steps of a test share one drawsBefore; that
        // holds because the test with several steps draws nothing. Tests 4 to 14 start after 255
        // draws, test 15 after 2,255.
        drawn += shape.draws;
    }
    return slices;
}();
static_assert(kSlices.back().drawsBefore + kTestShapes[ValidationSuite::kTestCount - 1].draws ==
              ValidationSuite::kPassingRunDraws);

} // namespace

ValidationSuite::ValidationSuite(CandidateFunction candidate, RandomGenerator& generator,
                                 FailureReport reportFailure, CandidateFunction reference)
    : candidate_(candidate), reference_(reference), generator_(generator),
      reportFailure_(std::move(reportFailure))
{
    // Room for every character the growing tests add, and the terminator.
    growing1_.reserve(kGrowingIterations + 2);
    growing2_.reserve(kGrowingIterations + 2);
}

std::span<const SuiteSlice> ValidationSuite::Slices()
{
    return kSlices;
}

bool ValidationSuite::Run()
{
    for (const SuiteSlice& slice : kSlices)
        if (!RunSlice(slice))
            return false;
    return true;
}

// The generator must already stand where the slice begins, since drawsBefore is not applied here.
// The step range counts only for test 13; another test runs whole whatever its slice says.
bool ValidationSuite::RunSlice(const SuiteSlice& slice)
{
    // Set before any call is made, so that the caller can tell which test was running when a fault
    // or an error leaves the suite.
    currentTest_ = slice.testNumber;
    if (slice.testNumber == 13)
        return SelfComparisonGrid(slice.firstStep, slice.endStep);
    return RunTest(slice.testNumber);
}

bool ValidationSuite::RunTest(int testNumber)
{
    switch (testNumber) {
    case 1: return EmptyAndOneLetterStrings();
    case 2: return TwoLetterStrings();
    case 3: return RandomByteReplacement();
    case 4: return ByteSweep(4, 0);
    case 5: return ByteSweep(5, 1);
    case 6: return FirstByteGrid();
    case 7:
    case 8:
    case 9:
    case 10:
    // The test number gives the first of two neighbouring positions: test 7 varies bytes 0 and 1,
    // test 11 bytes 4 and 5.
    case 11: return TwoPositionGrid(testNumber, static_cast<std::size_t>(testNumber - 7));
    case 12: return ThreePositionGrid();
    case 13: return SelfComparisonGrid(0, kSelfComparisonSteps);
    case 14: return GrowingRandomStringAgainstItself();
    case 15: return GrowingRandomPair();
    }
    throw std::out_of_range("No validation test " + std::to_string(testNumber));
}

// Only signs are compared, so 32 from the reference and 1 from the candidate agree. A product of 0
// or less settles nothing by itself, as both results may be 0, and is left to CheckZeroOrFail.
inline bool ValidationSuite::Check(int testNumber, const char* string1, const char* string2)
{
    const std::int64_t expected = reference_(string1, string2);
    const std::int64_t actual = candidate_(string1, string2);
    // Two 32-bit results multiply without overflow in 64 bits; a positive
    // product means equal signs other than 0.
    if (expected * actual > 0) [[likely]]
        return true;
    return CheckZeroOrFail(testNumber, string1, string2, expected, actual);
}

// Reached when a result is 0 or the signs are opposite: 0 and 0 pass, while 0 and 5 or -1 and 1
// fail.
bool ValidationSuite::CheckZeroOrFail(int testNumber, const char* string1, const char* string2,
                                      std::int64_t expected, std::int64_t actual)
{
    if (candidates::ResultSign(expected) == candidates::ResultSign(actual))
        return true;
    return Fail(testNumber, string1, string2, static_cast<std::int32_t>(actual), static_cast<std::int32_t>(expected));
}

// The mismatch carries pointers into the running test's buffers, so a callback that keeps the
// strings must copy them. The result is false in every case, which lets a test return this call
// directly.
bool ValidationSuite::Fail(int testNumber, const char* string1, const char* string2, std::int32_t returned,
                           std::optional<std::int32_t> reference)
{
    Mismatch mismatch;
    mismatch.testNumber = testNumber;
    mismatch.string1 = string1;
    mismatch.string2 = string2;
    mismatch.returned = returned;
    mismatch.reference = reference;
    reportFailure_(mismatch);
    return false;
}

// Each byte from 1 to 254 holds its own index, so no terminator comes before position 255.
// Position 0 holds 'A' because its index would make the string empty.
ValidationSuite::StandardTestString ValidationSuite::MakeStandardTestString()
{
    StandardTestString text{};
    text[0] = 'A';
    for (int i = 1; i <= 254; ++i)
        text[static_cast<std::size_t>(i)] = Byte(i);
    text[255] = '\0';
    return text;
}

bool ValidationSuite::EmptyAndOneLetterStrings()
{
    // These live outside the guarded body so that the catch block can still read the pair in use.
    std::array<char, 2> string1{};
    std::array<char, 2> string2{};
    bool passed = true;
    // Only this test reports the pair in use when a call raises; a fault needs
    // a guard of its own to become an exception here.
    try {
        platform::RunUnderFaultGuard([&] {
            for (const StringPair& pair : kOneLetterCases) {
                Load(string1, pair.string1);
                Load(string2, pair.string2);
                if (!Check(1, string1.data(), string2.data())) {
                    // The return below leaves only the guarded body; this flag carries the verdict
                    // out of it.
                    passed = false;
                    return;
                }
            }
        });
    } catch (...) {
        // The call raised: there is no result to tell.
        Mismatch mismatch;
        mismatch.testNumber = 1;
        mismatch.string1 = string1.data();
        mismatch.string2 = string2.data();
        reportFailure_(mismatch);
        // Thrown on after the report, so that the caller sees the fault or error itself and not
        // just a failed test.
        throw;
    }
    return passed;
}

bool ValidationSuite::TwoLetterStrings()
{
    std::array<char, 3> string1{};
    std::array<char, 3> string2{};
    for (const StringPair& pair : kTwoLetterCases) {
        Load(string1, pair.string1);
        Load(string2, pair.string2);
        if (!Check(2, string1.data(), string2.data()))
            return false;
    }
    return true;
}

bool ValidationSuite::RandomByteReplacement()
{
    const StandardTestString string1 = MakeStandardTestString();
    StandardTestString string2 = MakeStandardTestString();
    for (std::size_t k = 0; k <= 254; ++k) {
        const char kept = string2[k];
        // Draw(255) gives 0 to 254. A 0 ends string2 at position k, so this test also compares
        // strings of different lengths. The old byte is put back below, so each pair differs at
        // position k at most.
        string2[k] = Byte(static_cast<int>(generator_.Draw(255)));
        if (!Check(3, string1.data(), string2.data()))
            return false;
        string2[k] = kept;
    }
    return true;
}

bool ValidationSuite::ByteSweep(int testNumber, std::size_t index)
{
    StandardTestString string1 = MakeStandardTestString();
    StandardTestString string2 = MakeStandardTestString();
    for (int v = 0; v <= 255; ++v) {
        string1[index] = Byte(v);
        if (!Check(testNumber, string1.data(), string2.data()))
            return false;
    }
    // string1 keeps the 255 that the first sweep left at index, so this sweep compares against
    // that byte and not the standard one. In both sweeps the value 0 cuts the string off at index.
    for (int v = 0; v <= 255; ++v) {
        string2[index] = Byte(v);
        if (!Check(testNumber, string1.data(), string2.data()))
            return false;
    }
    return true;
}

// Covers all 65,536 pairs of first bytes. A 0 makes that string empty, so empty against empty and
// empty against long are among them.
bool ValidationSuite::FirstByteGrid()
{
    StandardTestString string1 = MakeStandardTestString();
    StandardTestString string2 = MakeStandardTestString();
    for (int i = 0; i <= 255; ++i) {
        for (int j = 0; j <= 255; ++j) {
            string1[0] = Byte(i);
            string2[0] = Byte(j);
            if (!Check(6, string1.data(), string2.data()))
                return false;
        }
    }
    return true;
}

// The ranges at each position touch at one value. The bytes at index are equal only when a and b
// are both 25, which leaves 26 * 26 = 676 pairs to be told apart at index + 1, and of these only c
// = d = 75 makes the strings identical. With a at 0, string1 ends at index.
bool ValidationSuite::TwoPositionGrid(int testNumber, std::size_t index)
{
    StandardTestString string1 = MakeStandardTestString();
    StandardTestString string2 = MakeStandardTestString();
    for (int a = 0; a <= 25; ++a) {
        for (int b = 25; b <= 50; ++b) {
            for (int c = 50; c <= 75; ++c) {
                for (int d = 75; d <= 100; ++d) {
                    string1[index] = Byte(a);
                    string2[index] = Byte(b);
                    string1[index + 1] = Byte(c);
                    string2[index + 1] = Byte(d);
                    if (!Check(testNumber, string1.data(), string2.data()))
                        return false;
                }
            }
        }
    }
    return true;
}

// The bytes at position 5 can be equal, at 5, 6 or 7, but the ranges of c and d never meet, so
// position 6 always differs. The bytes at position 7 therefore vary behind a difference already
// found.
bool ValidationSuite::ThreePositionGrid()
{
    StandardTestString string1 = MakeStandardTestString();
    StandardTestString string2 = MakeStandardTestString();
    for (int a = 0; a <= 7; ++a) {
        for (int b = 5; b <= 10; ++b) {
            for (int c = 50; c <= 55; ++c) {
                for (int d = 75; d <= 80; ++d) {
                    for (int e = 110; e <= 125; ++e) {
                        for (int f = 125; f <= 175; ++f) {
                            string1[5] = Byte(a);
                            string2[5] = Byte(b);
                            string1[6] = Byte(c);
                            string2[6] = Byte(d);
                            string1[7] = Byte(e);
                            string2[7] = Byte(f);
                            if (!Check(12, string1.data(), string2.data()))
                                return false;
                        }
                    }
                }
            }
        }
    }
    return true;
}

// Passes the same pointer twice and accepts nothing but 0, without asking the reference. One outer
// step makes 12 * 14 * 18 * 256 = 774,144 calls. Steps do not depend on each other, as each sets
// all seven varied bytes itself, so any range of them can run alone.
bool ValidationSuite::SelfComparisonGrid(int firstStep, int endStep)
{
    StandardTestString text = MakeStandardTestString();
    char* const s = text.data();
    // Almost every call of a run is made here: keep the innermost step to the
    // byte store and the call.
    const CandidateFunction candidate = candidate_;
    // An outer step is one value of S[6] (0 to 2), of S[5] (0 to 5) and of S[4] (0 to 7).
    for (int step = firstStep; step < endStep; ++step) {
        // Step 100, for example, gives S[6] = 100 / 48 = 2, S[5] = 12 % 6 = 0 and S[4] = 100 % 8 =
        // 4.
        s[6] = Byte(step / (6 * 8));
        s[5] = Byte(step / 8 % 6);
        s[4] = Byte(step % 8);
        for (int s3 = 0; s3 <= 11; ++s3) {
            s[3] = Byte(s3);
            for (int s2 = 0; s2 <= 13; ++s2) {
                s[2] = Byte(s2);
                for (int s1 = 0; s1 <= 17; ++s1) {
                    s[1] = Byte(s1);
                    for (int s0 = 0; s0 <= 255; ++s0) {
                        s[0] = Byte(s0);
                        if (const std::int32_t result = candidate(s, s); result != 0) [[unlikely]]
                            return Fail(13, s, s, result, std::nullopt);
                    }
                }
            }
        }
    }
    return true;
}

// Compares first and grows afterwards, so the first call sees the empty string and the last
// character added is never compared. A drawn 0 ends the string as the candidate sees it, although
// text goes on growing behind it.
bool ValidationSuite::GrowingRandomStringAgainstItself()
{
    std::string& text = growing1_;
    text.clear();
    for (int iteration = 0; iteration < kGrowingIterations; ++iteration) {
        if (const std::int32_t result = candidate_(text.c_str(), text.c_str()); result != 0)
            return Fail(14, text.c_str(), text.c_str(), result, std::nullopt);
        text.push_back(Byte(static_cast<int>(generator_.Draw(255))));
    }
    return true;
}

// Odd rounds append the drawn character to both strings and even rounds put it in front, so x and
// y stay the only difference, behind a growing common prefix: "x", then "xc", then "dxc". A 0
// drawn in an even round hides that difference, and both then read as equal.
bool ValidationSuite::GrowingRandomPair()
{
    std::string& string1 = growing1_;
    std::string& string2 = growing2_;
    // growing1_ is shared with test 14, so each of the two tests resets it and does not depend on
    // the other having run.
    string1.assign(1, 'x');
    string2.assign(1, 'y');
    for (int r = 1; r <= kGrowingIterations; ++r) {
        if (!Check(15, string1.c_str(), string2.c_str()))
            return false;
        const char c = Byte(static_cast<int>(generator_.Draw(255)));
        if (r % 2 == 1) {
            string1.push_back(c);
            string2.push_back(c);
        } else {
            string1.insert(string1.begin(), c);
            string2.insert(string2.begin(), c);
        }
    }
    return true;
}

} // namespace validation
