#include "validation/ValidationWorkers.h"

#include "tests/validation/TestCandidates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using validation::EntryOutcome;
using validation::RandomGenerator;
using validation::ValidationWorkers;
using namespace validation_test;

// Quick entries that pass, with faulty ones among them: failures in test 1
// (no draws), an access fault and an illegal instruction on a worker, a
// thrown error, a failure in test 13 (after test 3's draws) and one in test
// 15 whose place and strings depend on the state the entry starts from.
const std::vector<CandidateFunction> kMixedField = {
    &ScaledResult, &ReversedSign, &ScaledResult, &ValidationTestReadsAddress16,
    &ScaledResult, &MisjudgesDrawnStrings, &ScaledResult, &ThrowsOnLetterR,
    &ValidationTestExecutesUd2, &ScaledResult, &NonZeroForSamePointer, &ScaledResult,
};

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

TEST(ValidationWorkersTest, OutcomesEqualOneAfterAnotherForAnyNumberOfWorkers)
{
    const std::vector<EntryOutcome> expected = OneAfterAnother(kMixedField, StartingState());
    // The field does what it is meant to: failures that draw fewer values, one
    // of them reported with strings made of drawn values.
    ASSERT_EQ(expected.size(), kMixedField.size());
    const std::vector<bool> passed = {true, false, true, false, true, false, true, false, false, true, false, true};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i].passed, passed[i]) << i;
    ASSERT_EQ(expected[5].failureMessages.size(), 1u);
    EXPECT_EQ(expected[5].failureMessages[0].rfind("Function failed in Validate15 String1: ", 0), 0u);
    EXPECT_EQ(expected[1].failureMessages, std::vector<std::string>{"Function failed in Validate1 String1:  String2: R"});

    for (const int workers : {2, 5, 16}) {
        ValidationWorkers pool(workers, kMixedField, StartingState());
        EXPECT_EQ(TakeInOrder(pool, kMixedField, StartingState()), expected) << workers << " workers";
    }
}

// The walk may find another function or state than the one planned (the
// selection decides, the plan only predicts): such an entry is validated
// again with what is asked for, and so are the entries after it.
TEST(ValidationWorkersTest, EntriesTakenWithAnotherFunctionOrStateAreValidatedAsAsked)
{
    const std::vector<CandidateFunction> planned(6, &ScaledResult);
    std::vector<CandidateFunction> asked = planned;
    asked[1] = &ReversedSign;
    asked[4] = &MisjudgesDrawnStrings;
    RandomGenerator otherStart = StartingState();
    otherStart.Draw(255);

    ValidationWorkers pool(3, planned, StartingState());
    EXPECT_EQ(TakeInOrder(pool, asked, otherStart), OneAfterAnother(asked, otherStart));
}

} // namespace
