#include "validation/ValidationWorkers.h"

#include "tests/validation/TestCandidates.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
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

TEST(ValidationWorkersTest, EveryTakenEntryCountsAsFinished)
{
    const std::vector<CandidateFunction> field(5, &ScaledResult);
    ValidationWorkers pool(2, field, StartingState());
    TakeInOrder(pool, field, StartingState());
    EXPECT_EQ(pool.FinishedCount(), 5);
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

// The entries in the order their runs began, -1 standing for the task beside them.
std::mutex startsMutex;
std::vector<int> starts;
std::array<std::atomic<bool>, 6> begun{};

void NoteStart(int entry)
{
    if (begun[static_cast<std::size_t>(entry)].load(std::memory_order_relaxed) ||
        begun[static_cast<std::size_t>(entry)].exchange(true))
        return;
    const std::lock_guard lock(startsMutex);
    starts.push_back(entry);
}

// ReversedSign, which fails at once, noting when entry Entry first ran.
template <int Entry>
std::int32_t NotedReversedSign(const char* string1, const char* string2)
{
    NoteStart(Entry);
    return ReversedSign(string1, string2);
}

// One worker shows the order: entries of unknown cost first, then the
// costlier, equals in list order; the outcomes stay those of the walk one
// entry after another, the failures' new states and all.
TEST(ValidationWorkersTest, AFreeWorkerTakesTheEntryExpectedToTakeLongest)
{
    const std::vector<CandidateFunction> field = {&NotedReversedSign<0>, &NotedReversedSign<1>,
                                                  &NotedReversedSign<2>, &NotedReversedSign<3>,
                                                  &NotedReversedSign<4>, &NotedReversedSign<5>};
    const std::vector<std::optional<int>> costs = {5, std::nullopt, 100, 5, 200, std::nullopt};
    const std::vector<EntryOutcome> expected = OneAfterAnother(field, StartingState());
    starts.clear();
    for (std::atomic<bool>& entry : begun)
        entry = false;
    {
        ValidationWorkers pool(1, field, StartingState(), {}, costs, [] {
            const std::lock_guard lock(startsMutex);
            starts.push_back(-1);
        });
        EXPECT_EQ(TakeInOrder(pool, field, StartingState()), expected);
    }
    EXPECT_EQ(starts, (std::vector<int>{-1, 1, 5, 4, 2, 0, 3}));
}

} // namespace
} // namespace validation_test
