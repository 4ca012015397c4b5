#include "validation/RandomGenerator.h"

namespace validation {

void RandomGenerator::Skip(std::uint64_t draws)
{
    // One draw maps the seed by x -> m x + c (mod 2^32); k draws are again such
    // a map. Squaring the map (m, c) gives (m m, m c + c), the map of twice as
    // many draws; applying the squares for the one bits of `draws` composes
    // exactly `draws` steps (maps of one generator commute).
    std::uint32_t multiplier = kMultiplier;
    std::uint32_t increment = kIncrement;
    for (; draws != 0; draws >>= 1) {
        if ((draws & 1u) != 0)
            seed_ = seed_ * multiplier + increment;
        increment = multiplier * increment + increment;
        multiplier *= multiplier;
    }
}

RandomGenerator& ProcessGenerator()
{
    static RandomGenerator generator;
    return generator;
}

} // namespace validation
