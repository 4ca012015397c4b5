#include "benchmark/DataSets.h"

#include "benchmark/FixedTexts.h"
#include "validation/RandomGenerator.h"

#include <algorithm>
#include <cstdint>

namespace benchmarking {
namespace {

// Every entry of the rebuilt chain adds one byte to the one before.
constexpr std::size_t kPrefixChainBytes = std::size_t{kPrefixChainCount} * (kPrefixChainCount + 1) / 2;
// The chain's first byte, and the stand-in for a drawn 0, which would end a string.
constexpr char kChainStart = 'S';
constexpr char kZeroStandIn = 'X';

} // namespace

DataSets::DataSets() : prefixChainBytes_(kPrefixChainBytes, '\0')
{
    std::ranges::copy(MixedStringTexts(), mixedStrings_.begin());
    std::ranges::copy(NameTexts(), names_.begin());
    std::size_t offset = 0;
    for (int i = 0; i < kPrefixChainCount; ++i) {
        prefixChainEntries_[i] = prefixChainBytes_.data() + offset;
        prefixChain_[i] = prefixChainEntries_[i];
        offset += static_cast<std::size_t>(i) + 1;
    }
}

void DataSets::RebuildPrefixChain(validation::RandomGenerator& generator)
{
    prefixChainEntries_[1][0] = kChainStart;
    for (int i = 2; i < kPrefixChainCount; ++i) {
        char* entry = prefixChainEntries_[i];
        std::copy_n(prefixChainEntries_[i - 1], i - 1, entry);
        const auto drawn = static_cast<std::uint8_t>(generator.Draw(255));
        entry[i - 1] = drawn == 0 ? kZeroStandIn : static_cast<char>(drawn);
    }
}

} // namespace benchmarking
