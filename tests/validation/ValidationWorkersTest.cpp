#include "validation/ValidationWorkers.h"

#include "validation/ValidationSuite.h"

#include "tests/validation/TestCandidates.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace validation_test {
namespace {

using validation::EntryOutcome;
using validation::RandomGenerator;
using validation::ValidationWorkers;

RandomGenerator StartingState()
{
    RandomGenerator generator;
    for (int i = 0; i < 7; ++i)
        generator.Draw(255);
    return generator;
}

// Each entry validated after the one before it, from the state it left.
std::vector<EntryOutcome> OneAfterAnother(const std::vector<CandidateFunction>& field, RandomGenerator generator)
{
    std::vector<EntryOutcome> outcomes;
    for (CandidateFunction function : field) {
        outcomes.push_back(validation::ValidateEntry(function, generator));
        generator = outcomes.back().generatorAfter;
    }
    return outcomes;
}

std::vector<EntryOutcome> TakeInOrder(ValidationWorkers& workers, const std::vector<CandidateFunction>& field,
                                      RandomGenerator generator)
{
    std::vector<EntryOutcome> outcomes;
    for (std::size_t i = 0; i < field.size(); ++i) {
        outcomes.push_back(workers.Take(static_cast<int>(i), field[i], generator));
        generator = outcomes.back().generatorAfter;
    }
    return outcomes;
}

TEST(ValidationWorkersTest, TakenEntriesCountInFullByTheirWeights)
{
    const std::vector<CandidateFunction> field = {&ScaledResult, &ReversedSign, &ScaledResult};
    ValidationWorkers pool(2, field, StartingState(), {}, {1, 2, 4});
    EXPECT_EQ(pool.WorkTotal(), 7);
    TakeInOrder(pool, field, StartingState());
    EXPECT_EQ(pool.WorkDone(), 7) << "a failed entry counts in full too";
}

// Each entry's outcome is that of its first slice in the suite's order that
// fails, whichever slice a worker ends first: failures in test 1 of a
// routine that fails in nearly every slice, in the first and in the last
// slice of the self-comparison grid, in every slice of it, and in test 15.
TEST(ValidationWorkersTest, EntriesAreDecidedByTheirFirstFailingSlice)
{
    const std::vector<CandidateFunction> field = {
        &ReversedSign,          &FailsAtTheLastSelfComparison, &FailsAtTheFirstSelfComparison,
        &NonZeroForSamePointer, &MisjudgesDrawnStrings,
    };
    const std::vector<EntryOutcome> expected = OneAfterAnother(field, StartingState());
    for (const int workers : {3, 8}) {
        ValidationWorkers pool(workers, field, StartingState());
        EXPECT_EQ(TakeInOrder(pool, field, StartingState()), expected) << workers << " workers";
    }
}

// The walk may find another function or state than the one planned (the
// selection decides, the plan only predicts): such an entry is validated
// again with what is asked for, and so are the entries after it.
TEST(ValidationWorkersTest, EntriesTakenWithAnotherFunctionOrStateAreValidatedAsAsked)
{
    const std::vector<CandidateFunction> planned(4, &ScaledResult);
    std::vector<CandidateFunction> asked = planned;
    asked[1] = &ReversedSign;
    asked[2] = &MisjudgesDrawnStrings;
    RandomGenerator otherStart = StartingState();
    otherStart.Draw(255);

    ValidationWorkers pool(3, planned, StartingState());
    EXPECT_EQ(TakeInOrder(pool, asked, otherStart), OneAfterAnother(asked, otherStart));
}

// The entries in the order their runs began, -1 standing for the task beside
// them, and how often each failing entry's function was called.
std::mutex startsMutex;
std::vector<int> starts;
std::array<std::atomic<bool>, 4> begun{};
std::array<std::atomic<int>, 4> calls{};

void NoteCall(int entry, bool counted)
{
    if (counted)
        ++calls[static_cast<std::size_t>(entry)];
    if (begun[static_cast<std::size_t>(entry)].load(std::memory_order_relaxed) ||
        begun[static_cast<std::size_t>(entry)].exchange(true))
        return;
    const std::lock_guard lock(startsMutex);
    starts.push_back(entry);
}

// Fails in test 1 (ReversedSign) or passes (ScaledResult), noting when entry Entry was called.
template <int Entry>
std::int32_t NotedReversedSign(const char* string1, const char* string2)
{
    NoteCall(Entry, true);
    return ReversedSign(string1, string2);
}

template <int Entry>
std::int32_t NotedScaledResult(const char* string1, const char* string2)
{
    NoteCall(Entry, false);
    return ScaledResult(string1, string2);
}

// One worker shows the order: the entries in list order, and of an entry
// that fails nothing after its failing slice, so that it makes the calls
// of the run one after another, its repeated failing call included.
TEST(ValidationWorkersTest, AFreeWorkerTakesTheFirstSliceInListOrderAndNoneAfterAFailure)
{
    const std::vector<CandidateFunction> field = {&NotedReversedSign<0>, &NotedScaledResult<1>,
                                                  &NotedReversedSign<2>, &NotedReversedSign<3>};
    starts.clear();
    for (std::size_t entry = 0; entry < field.size(); ++entry) {
        begun[entry] = false;
        calls[entry] = 0;
    }
    const std::vector<EntryOutcome> expected = OneAfterAnother(field, StartingState());
    std::array<int, 4> callsOneAfterAnother{};
    for (std::size_t entry = 0; entry < field.size(); ++entry) {
        callsOneAfterAnother[entry] = calls[entry].exchange(0);
        begun[entry] = false;
    }
    starts.clear();
    {
        ValidationWorkers pool(1, field, StartingState(), {}, {}, [] {
            const std::lock_guard lock(startsMutex);
            starts.push_back(-1);
        });
        EXPECT_EQ(TakeInOrder(pool, field, StartingState()), expected);
    }
    EXPECT_EQ(starts, (std::vector<int>{-1, 0, 1, 2, 3}));
    for (const int entry : {0, 2, 3})
        EXPECT_EQ(calls[static_cast<std::size_t>(entry)], callsOneAfterAnother[static_cast<std::size_t>(entry)])
            << entry;
    EXPECT_EQ(callsOneAfterAnother[0], 3) << "two checks, the second failing, and its repetition";
}

// Half done on average: a slice under way counts half its calls.
std::atomic<bool> selfComparisonReached{false};
std::atomic<bool> selfComparisonReleased{false};

std::int32_t WaitsAtTheSelfComparisons(const char* string1, const char* string2)
{
    if (string1 == string2 && !selfComparisonReleased) {
        selfComparisonReached = true;
        while (!selfComparisonReleased)
            std::this_thread::yield();
    }
    return ScaledResult(string1, string2);
}

TEST(ValidationWorkersTest, WorkDoneCountsTheSlicesDoneAndHalfOfThoseRunning)
{
    const std::vector<CandidateFunction> field = {&WaitsAtTheSelfComparisons, &ScaledResult};
    const auto slices = validation::ValidationSuite::Slices();
    double before = 0;
    double all = 0;
    for (const validation::SuiteSlice& slice : slices) {
        before += slice.testNumber < 13 ? static_cast<double>(slice.calls) : 0;
        all += static_cast<double>(slice.calls);
    }
    const double firstStep = static_cast<double>(slices[12].calls);
    selfComparisonReached = false;
    selfComparisonReleased = false;
    ValidationWorkers pool(1, field, StartingState(), {}, {4, 1});
    while (!selfComparisonReached)
        std::this_thread::yield();
    EXPECT_DOUBLE_EQ(pool.WorkDone(), 4 * (before + firstStep / 2) / all);
    selfComparisonReleased = true;
    TakeInOrder(pool, field, StartingState());
    EXPECT_EQ(pool.WorkDone(), 5);
}

} // namespace
} // namespace validation_test
