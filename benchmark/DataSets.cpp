#include "benchmark/DataSets.h"

#include "benchmark/FixedTexts.h"
#include "validation/RandomGenerator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace benchmarking {
namespace {

// Every entry of the rebuilt chain adds one byte to the one before.
constexpr std::size_t kPrefixChainBytes = std::size_t{kPrefixChainCount} * (kPrefixChainCount + 1) / 2;
// The chain's first byte, and the stand-in for a drawn 0, which would end a string.
constexpr char kChainStart = 'S';
constexpr char kZeroStandIn = 'X';

// The slot of a text: its bytes and terminator, rounded up to the alignment.
std::size_t SlotSize(const char* text, std::size_t alignment)
{
    return (std::strlen(text) + 1 + alignment - 1) / alignment * alignment;
}

std::size_t SlotsSize(std::span<const char* const> texts, std::size_t alignment)
{
    std::size_t size = 0;
    for (const char* text : texts)
        size += SlotSize(text, alignment);
    return size;
}

} // namespace

DataSets::DataSets() : prefixChainBytes_(kPrefixChainBytes, '\0')
{
    // The compiler and linker may merge equal literals and fold a short text
    // into the tail of a longer one; copies of their own keep every entry apart.
    // One slot of spare room lets the first slot start on a boundary.
    fixedTextBytes_.assign(SlotsSize(MixedStringTexts(), kFixedEntryAlignment) +
                               SlotsSize(NameTexts(), kFixedEntryAlignment) + kFixedEntryAlignment,
                           '\0');
    char* slot = fixedTextBytes_.data();
    slot += (kFixedEntryAlignment - reinterpret_cast<std::uintptr_t>(slot) % kFixedEntryAlignment) % kFixedEntryAlignment;
    const auto copyTexts = [&](std::span<const char* const> texts, const char** entries) {
        for (const char* text : texts) {
            std::strcpy(slot, text);
            *entries++ = slot;
            slot += SlotSize(text, kFixedEntryAlignment);
        }
    };
    copyTexts(MixedStringTexts(), mixedStrings_.data());
    copyTexts(NameTexts(), names_.data());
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
