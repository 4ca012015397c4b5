/*
 * Fixes the generator's arithmetic to known numbers: the step from one seed to the next, and the
 * scaling of a seed to a result below the given bound. Skipping is checked against a copy that
 * really draws, so the two ways of advancing must end at the same seed.
 */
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
    // The first draw moves the seed from 0 to 1, and 255 / 2^32 rounds down to 0. The second
    // reaches 134775814, and 134775814 * 255 / 2^32 = 8.00..., hence 8.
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

TEST(RandomGeneratorTest, SkipLeavesTheSeedThatManyDrawsLeave)
{
    struct Case {
        std::uint64_t skip;
        std::uint64_t draws;
    };
    // Every low bit pattern, a passing suite's draws, and one past 2^32: the
    // seed runs through all 2^32 values before it repeats, so that is one draw.
    const Case cases[] = {{0, 0},   {1, 1},       {2, 2},           {3, 3},       {7, 7},
                          {8, 8},   {255, 255},   {256, 256},       {4255, 4255}, {3 * 4255, 3 * 4255},
                          {65537, 65537}, {(1ull << 32) + 1, 1}};
    // Skipping has to work from any seed, so the cases are repeated from seed 0 and from two later
    // ones.
    for (const std::uint32_t warmUp : {0u, 1u, 19u}) {
        RandomGenerator start;
        for (std::uint32_t i = 0; i < warmUp; ++i)
            start.Draw(255);
        for (const Case& c : cases) {
            // Both copies begin at the same seed, and start itself stays put for the next case.
            RandomGenerator skipped = start;
            skipped.Skip(c.skip);
            RandomGenerator drawn = start;
            for (std::uint64_t i = 0; i < c.draws; ++i)
                drawn.Draw(255);
            EXPECT_EQ(skipped.Seed(), drawn.Seed()) << "warm-up " << warmUp << ", skip " << c.skip;
        }
    }
}

TEST(RandomGeneratorTest, ProcessGeneratorIsOneSharedInstance)
{
    EXPECT_EQ(&validation::ProcessGenerator(), &validation::ProcessGenerator());
}

} // namespace
} // namespace validation_test
