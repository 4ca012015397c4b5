#include "validation/ValidationWorkers.h"

#include "tests/validation/TestCandidates.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace validation_test
