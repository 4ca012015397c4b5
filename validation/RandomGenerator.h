#pragma once

#include <cstdint>

namespace validation {

// The linear congruential generator the validation tests and the prefix-chain
// benchmark draw from. Its seed starts at 0 and is never reseeded.
class RandomGenerator {
public:
    RandomGenerator() = default;
    // A generator at a seed another one had: work handed to another process
    // draws on from where the program's generator stands.
    explicit RandomGenerator(std::uint32_t seed) : seed_(seed) {}

    // A value from 0 to n - 1: the high half of the 64-bit product of the
    // advanced seed and n.
    std::uint32_t Draw(std::uint32_t n)
    {
        seed_ = seed_ * kMultiplier + kIncrement;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * n) >> 32);
    }

    // Advances the seed exactly as that many draws would, in a few dozen
    // steps, so that work which will draw later can start from its own seed now.
    void Skip(std::uint64_t draws);

    std::uint32_t Seed() const { return seed_; }

    friend bool operator==(const RandomGenerator&, const RandomGenerator&) = default;

private:
    static constexpr std::uint32_t kMultiplier = 134775813u;
    static constexpr std::uint32_t kIncrement = 1u;

    std::uint32_t seed_ = 0;
};

// The one generator of the running program, shared by every command, so that
// what a command draws depends on everything drawn since start-up.
RandomGenerator& ProcessGenerator();

} // namespace validation
