/*
 * Checks the validation suite itself by feeding it candidates whose behaviour is known. Correct
 * candidates record the calls they receive, which are compared with a table of call counts, with
 * expected arguments and with the generator's seed. A second run, slice by slice, must reproduce
 * the calls found at the slice boundaries of a whole run. Faulty candidates must be reported once
 * and no later than a given test. The logs and the call watch are globals, so they have to be
 * reset before each use.
 */
#include "validation/ValidationSuite.h"

#include "candidates/StrIComp.h"
#include "platform/FaultGuard.h"
#include "tests/validation/TestCandidates.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

namespace validation_test {
namespace {

using validation::RandomGenerator;
using validation::ValidationSuite;

// Takes integers so that values such as 255 can be listed without a cast at each use; each is
// narrowed to one char.
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string text;
    for (int byte : bytes)
        text.push_back(static_cast<char>(byte));
    return text;
}

// Eight bytes long, the most that a CallLog keeps of an argument.
const std::string kStandardPrefix = Bytes({'A', 1, 2, 3, 4, 5, 6, 7});

struct Report {
    int testNumber;
    std::string string1;
    std::string string2;
};

class ValidationSuiteTest : public ::testing::Test {
protected:
    // The logs are globals and outlive the fixture, so counts from an earlier test would otherwise
    // leak into this one.
    void SetUp() override
    {
        candidateLog = {};
        referenceLog = {};
    }

    // The returned function captures this fixture, so it must not be called after the fixture is
    // gone. It copies both strings, which keeps a report valid after the suite reuses its buffers.
    validation::FailureReport Recorder()
    {
        return [this](const validation::Mismatch& mismatch) {
            reports.push_back({mismatch.testNumber, mismatch.string1, mismatch.string2});
        };
    }

    RandomGenerator generator;
    std::vector<Report> reports;
};

struct TestSize {
    int testNumber;
    std::int64_t candidateCalls;
    std::int64_t referenceCalls;
};

// Keep the rows in test order from 1 without gaps: `at` below finds test n at index n - 1, and the
// slice test adds up the calls in this order. A reference count of 0 marks the tests that compare
// a string with itself.
constexpr TestSize kSizes[] = {
    {1, 6, 6},           {2, 8, 8},           {3, 255, 255},
    {4, 512, 512},       {5, 512, 512},       {6, 65'536, 65'536},
    {7, 456'976, 456'976}, {8, 456'976, 456'976}, {9, 456'976, 456'976},
    {10, 456'976, 456'976}, {11, 456'976, 456'976}, {12, 1'410'048, 1'410'048},
    {13, 111'476'736, 0}, {14, 2'000, 0},      {15, 2'000, 2'000},
};

struct Arguments {
    std::string first1, first2, last1, last2;
};

// The first eight bytes of the arguments of a test's first and last call.
Arguments CandidateArguments()
{
    return {candidateLog.first1, candidateLog.first2, candidateLog.last1, candidateLog.last2};
}

TEST_F(ValidationSuiteTest, PassingRunMakesEveryTabledCallAndDraw)
{
    // One suite and one generator serve all the tests in turn, so the draws of test 3 come before
    // those of 14 and 15.
    ValidationSuite suite(&CountingCandidate, generator, Recorder(), &CountingReference);
    std::vector<Arguments> arguments;
    for (const TestSize& size : kSizes) {
        SCOPED_TRACE("test " + std::to_string(size.testNumber));
        candidateLog = {};
        referenceLog = {};
        ASSERT_TRUE(suite.RunTest(size.testNumber));
        EXPECT_EQ(candidateLog.calls, size.candidateCalls);
        EXPECT_EQ(referenceLog.calls, size.referenceCalls);
        const bool selfComparison = size.testNumber == 13 || size.testNumber == 14;
        EXPECT_EQ(candidateLog.samePointerCalls, selfComparison ? size.candidateCalls : 0);
        // Without a reference call its log keeps the order -1 and empty arguments, so there is
        // nothing to compare.
        if (size.referenceCalls > 0) {
            // Each check asks the reference first, with the same arguments.
            EXPECT_EQ(candidateLog.firstCallOrder, referenceLog.firstCallOrder + 1);
            // The std::string makes this a comparison of contents; two char arrays would be
            // compared by address.
            EXPECT_EQ(std::string(referenceLog.first1), candidateLog.first1);
            EXPECT_EQ(std::string(referenceLog.last2), candidateLog.last2);
        }
        arguments.push_back(CandidateArguments());
    }
    EXPECT_TRUE(reports.empty());

    const std::string empty;
    const auto at = [&](int testNumber) { return arguments[static_cast<std::size_t>(testNumber - 1)]; };
    EXPECT_EQ(at(1).first1, empty);
    EXPECT_EQ(at(1).first2, empty);
    EXPECT_EQ(at(1).last1, "A");
    EXPECT_EQ(at(1).last2, "a");
    EXPECT_EQ(at(2).first1, "AB");
    EXPECT_EQ(at(2).last2, "Ab");
    // The first draw from a fresh seed is 0: String2 starts out empty.
    EXPECT_EQ(at(3).first1, kStandardPrefix);
    EXPECT_EQ(at(3).first2, empty);
    // The second half of test 4 runs against String1[0] = 255.
    EXPECT_EQ(at(4).first1, empty);
    // Both arguments read the same here, yet they are separate buffers: samePointerCalls was 0 for
    // this test.
    EXPECT_EQ(at(4).last1, Bytes({255, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(at(4).last2, Bytes({255, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(at(6).last1, Bytes({255, 1, 2, 3, 4, 5, 6, 7}));
    // A single byte means that String1[1] was 0 at this call, since the log stops at a terminator.
    EXPECT_EQ(at(8).first1, Bytes({'A'}));
    EXPECT_EQ(at(8).first2, Bytes({'A', 25, 75, 3, 4, 5, 6, 7}));
    EXPECT_EQ(at(12).first1, Bytes({'A', 1, 2, 3, 4}));
    EXPECT_EQ(at(12).first2, Bytes({'A', 1, 2, 3, 4, 5, 75, 125}));
    EXPECT_EQ(at(12).last1, Bytes({'A', 1, 2, 3, 4, 7, 55, 125}));
    EXPECT_EQ(at(12).last2, Bytes({'A', 1, 2, 3, 4, 10, 80, 175}));
    EXPECT_EQ(at(13).first1, empty);
    EXPECT_EQ(at(13).last1, Bytes({255, 17, 13, 11, 7, 5, 2, 7}));
    EXPECT_EQ(at(14).first1, empty);
    EXPECT_EQ(at(15).first1, "x");
    EXPECT_EQ(at(15).first2, "y");

    // Tests 3, 14 and 15 draw 255 + 2000 + 2000 values.
    RandomGenerator expected;
    // The drawn values are thrown away; only the seed after 4255 draws counts, so one draw too
    // many or too few in the suite shows up.
    for (int i = 0; i < 4255; ++i)
        expected.Draw(255);
    EXPECT_EQ(generator.Seed(), expected.Seed());
}

// A call as the candidate saw it: both strings whole, and the generator's
// seed at that moment.
struct SeenCall {
    std::string string1;
    std::string string2;
    std::uint32_t seed = 0;

    bool operator==(const SeenCall&) const = default;
};

// The calls of a run numbered from `number` on, of which those in `wanted`
// (ascending) are kept.
struct CallWatch {
    // Not owned; the generator must stay alive while the watched candidate is being called.
    const RandomGenerator* generator = nullptr;
    std::int64_t number = 0;
    std::vector<std::int64_t> wanted;
    std::vector<std::pair<std::int64_t, SeenCall>> seen;
    // -1 means that no wanted call is left. `number` counts up from 0 or more, so it never
    // matches.
    std::int64_t nextWanted = -1;

    // Replaces the whole state, including `seen`, so copy the recorded calls before starting
    // again.
    void Start(const RandomGenerator* watched, std::int64_t first, std::vector<std::int64_t> calls)
    {
        *this = {watched, first, std::move(calls), {}, -1};
        Advance();
    }
    // The first wanted call from `number` on.
    void Advance()
    {
        nextWanted = -1;
        // Takes the first match, which is why `wanted` must ascend. A call listed twice is
        // recorded once, because `number` has already moved past it.
        for (const std::int64_t call : wanted)
            if (call >= number) {
                nextWanted = call;
                return;
            }
    }
};
// Global because a candidate is a plain function taking two strings and has no other way to reach
// its state.
CallWatch watch;

// Correct, 0 for the same pointer twice, which keeps the grid quick.
std::int32_t WatchedCandidate(const char* string1, const char* string2)
{
    // One comparison per call keeps the common path short; the list is searched only after a
    // wanted call has been recorded.
    if (watch.number == watch.nextWanted) [[unlikely]] {
        watch.seen.emplace_back(watch.number, SeenCall{string1, string2, watch.generator->Seed()});
        ++watch.number;
        watch.Advance();
    } else {
        ++watch.number;
    }
    return string1 == string2 ? 0 : StrIComp(string1, string2);
}

// Each slice run on its own, from the state a passing run has drawn to where
// it begins, makes the calls that the whole run makes there: as many, the
// first and the last with the same strings, the generator in the same state;
// and the slices in their order are the 15 tests.
TEST_F(ValidationSuiteTest, EverySliceRunOnItsOwnMakesTheCallsTheWholeRunMakesThere)
{
    const auto slices = ValidationSuite::Slices();
    // Where each slice's candidate calls begin in the whole run, by the table above.
    std::vector<std::int64_t> firstCall;
    std::int64_t calls = 0;
    std::vector<int> tests;
    for (const TestSize& size : kSizes) {
        // Test 13 is split into equal slices; the other tests are one slice each.
        const int parts = size.testNumber == 13 ? ValidationSuite::kSelfComparisonSteps : 1;
        for (int part = 0; part < parts; ++part) {
            const std::size_t slice = firstCall.size();
            // Stops before the indexing below if the suite lists fewer slices than the table calls
            // for.
            ASSERT_LT(slice, slices.size());
            EXPECT_EQ(slices[slice].testNumber, size.testNumber) << slice;
            // A slice counts candidate and reference calls together: test 3 has 255 + 255 = 510.
            EXPECT_EQ(slices[slice].calls, static_cast<std::uint64_t>(size.candidateCalls + size.referenceCalls) /
                                               static_cast<std::uint64_t>(parts))
                << slice;
            firstCall.push_back(calls);
            // Adds candidate calls only, as those are what the watch numbers. Tests 1 to 4
            // therefore begin at calls 0, 6, 14 and 269.
            calls += size.candidateCalls / parts;
        }
    }
    ASSERT_EQ(firstCall.size(), slices.size());
    // An end mark, so that firstCall[slice + 1] also exists for the last slice.
    firstCall.push_back(calls);
    std::vector<std::int64_t> boundaries;
    for (std::size_t slice = 0; slice < slices.size(); ++slice) {
        // The first and last call of each slice: 0 and 5 for test 1, 6 and 13 for test 2.
        boundaries.push_back(firstCall[slice]);
        boundaries.push_back(firstCall[slice + 1] - 1);
    }

    RandomGenerator start;
    // Starting from an advanced generator shows up a slice that works only from a fresh seed.
    start.Skip(7);
    RandomGenerator whole = start;
    watch.Start(&whole, 0, boundaries);
    ValidationSuite wholeRun(&WatchedCandidate, whole, Recorder());
    ASSERT_TRUE(wholeRun.Run());
    EXPECT_EQ(watch.number, calls);
    // Copied now, because the next Start clears `seen`.
    const std::vector<std::pair<std::int64_t, SeenCall>> expected = watch.seen;
    ASSERT_EQ(expected.size(), boundaries.size());

    std::vector<std::pair<std::int64_t, SeenCall>> seen;
    RandomGenerator state;
    for (std::size_t slice = 0; slice < slices.size(); ++slice) {
        SCOPED_TRACE("slice " + std::to_string(slice));
        // Rebuilds the state the whole run had on reaching this slice: the common start plus the
        // draws of the slices before it.
        state = start;
        state.Skip(slices[slice].drawsBefore);
        // Numbering starts at the slice's place in the whole run, so the same boundary list serves
        // every slice and the recorded numbers can be compared directly.
        watch.Start(&state, firstCall[slice], boundaries);
        ValidationSuite alone(&WatchedCandidate, state, Recorder());
        ASSERT_TRUE(alone.RunSlice(slices[slice]));
        EXPECT_EQ(alone.CurrentTest(), slices[slice].testNumber);
        // Catches a slice that makes too many or too few calls, even when its strings agree.
        EXPECT_EQ(watch.number, firstCall[slice + 1]);
        seen.insert(seen.end(), watch.seen.begin(), watch.seen.end());
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(state, whole) << "the last slice leaves the generator as the whole run does";
    EXPECT_TRUE(reports.empty());
}

TEST_F(ValidationSuiteTest, ResultsThatDifferOnlyInSizePass)
{
    ValidationSuite suite(&ScaledResult, generator, Recorder());
    EXPECT_TRUE(suite.Run());
    EXPECT_TRUE(reports.empty());
}

struct FaultyCandidate {
    const char* description;
    CandidateFunction function;
    // An upper limit: the candidate may be caught by an earlier test.
    int latestFailingTest;
    // True when the run ends in a hardware fault instead of returning false.
    bool raises;
};

const FaultyCandidate kFaultyCandidates[] = {
    {"folds to lower case", &FoldsToLowerCase, 4, false},
    {"compares signed bytes", &ComparesSignedBytes, 4, false},
    {"gives non-zero for the same pointer", &NonZeroForSamePointer, 13, false},
    {"fails at the first self-comparison", &FailsAtTheFirstSelfComparison, 13, false},
    {"fails at the last self-comparison", &FailsAtTheLastSelfComparison, 13, false},
    {"ignores a leading terminator", &IgnoresLeadingTerminator, 15, false},
    {"reads address 16", &ValidationTestReadsAddress16, 1, true},
    {"executes an illegal instruction", &ValidationTestExecutesUd2, 1, true},
};

TEST_F(ValidationSuiteTest, FaultyCandidatesFailNoLaterThanTheirTest)
{
    for (const FaultyCandidate& faulty : kFaultyCandidates) {
        SCOPED_TRACE(faulty.description);
        reports.clear();
        // A new generator per candidate, so the draws made for one do not change the strings the
        // next one sees.
        RandomGenerator fresh;
        ValidationSuite suite(faulty.function, fresh, Recorder());
        // Stays false when a fault cuts the run short, so the check below covers both ways of
        // failing.
        bool passed = false;
        bool raised = false;
        try {
            platform::RunUnderFaultGuard([&] { passed = suite.Run(); });
        } catch (const platform::HardwareFault&) {
            raised = true;
        }
        EXPECT_FALSE(passed);
        EXPECT_EQ(raised, faulty.raises);
        // A fault must leave one report too: the suite names the pair in use before the error
        // leaves it. The assertion also protects front() from an empty list.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_LE(reports.front().testNumber, faulty.latestFailingTest);
    }
}

TEST_F(ValidationSuiteTest, FirstTestReportsThePairInUseAndPassesTheErrorOn)
{
    ValidationSuite suite(&ThrowsOnLetterR, generator, Recorder());
    // The exception must come out of Run with its type intact, after the pair has been reported.
    EXPECT_THROW(suite.Run(), std::runtime_error);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].testNumber, 1);
    EXPECT_EQ(reports[0].string1, "R");
    EXPECT_EQ(reports[0].string2, "");
}

TEST_F(ValidationSuiteTest, LaterTestsAreNotRunAfterAFailure)
{
    ValidationSuite suite(&ReversedSign, generator, Recorder());
    EXPECT_FALSE(suite.Run());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].testNumber, 1);
    // Test 3 would have drawn.
    EXPECT_EQ(generator.Seed(), 0u);
}

TEST_F(ValidationSuiteTest, UnknownTestNumberIsRejected)
{
    ValidationSuite suite(&CountingCandidate, generator, Recorder());
    // 0 and 16 lie just outside the valid numbers 1 to 15.
    EXPECT_THROW(suite.RunTest(0), std::out_of_range);
    EXPECT_THROW(suite.RunTest(16), std::out_of_range);
    // The number is rejected before the candidate is called at all.
    EXPECT_EQ(candidateLog.calls, 0);
}

} // namespace
} // namespace validation_test
