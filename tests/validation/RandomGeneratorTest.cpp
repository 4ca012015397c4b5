#include "validation/RandomGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace validation_test {
namespace {

using validation::RandomGenerator;

TEST(RandomGeneratorTest, FreshSeedGivesTheKnownSequence)
{
    RandomGenerator generator;
    EXPECT_EQ(generator.Seed(), 0u);
    std::vector<std::uint32_t> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(generator.Draw(255));
    EXPECT_EQ(values, (std::vector<std::uint32_t>{0, 8, 219, 51, 69}));
    // seed <- seed * 134775813 + 1 (mod 2^32), five times from 0.
    EXPECT_EQ(generator.Seed(), 1172187917u);
}

TEST(RandomGeneratorTest, ResultIsTheHighHalfOfSeedTimesN)
{
    RandomGenerator generator;
    generator.Draw(255);
    // Seed 134775814: 134775814 * 1000 / 2^32 = 31.38...
    EXPECT_EQ(generator.Draw(1000), 31u);
}

TEST(RandomGeneratorTest, ProcessGeneratorIsOneSharedInstance)
{
    EXPECT_EQ(&validation::ProcessGenerator(), &validation::ProcessGenerator());
}

} // namespace
} // namespace validation_test
