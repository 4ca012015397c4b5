#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace validation {
class RandomGenerator;
}

namespace benchmarking {

// Set sizes; they are also the loop bounds of the workloads.
inline constexpr int kMixedStringCount = 80;
inline constexpr int kPrefixChainCount = 300;
inline constexpr int kNameCount = 80;

// The three string sets the workloads compare. Every entry is a
// zero-terminated byte string without zero bytes; an empty entry is a pointer
// to a single zero byte. The mixed-string and name sets never change; the
// prefix chain starts empty and is rebuilt before every run of its workload.
// Entry pointers stay valid and fixed for the object's lifetime. No two
// entries share or overlap storage, equal texts included: a candidate that
// answers equal addresses at once must still compare them.
class DataSets {
public:
    DataSets();
    DataSets(const DataSets&) = delete;
    DataSets& operator=(const DataSets&) = delete;

    // Entry tables, indexed from 0, as the timed loops read them.
    const char* const* MixedStrings() const { return mixedStrings_.data(); }
    const char* const* PrefixChain() const { return prefixChain_.data(); }
    const char* const* Names() const { return names_.data(); }

    // Entry 1 becomes "S"; entry i (2 to 299) becomes entry i - 1 followed by
    // one drawn byte, a drawn 0 replaced by 'X'. Draws exactly 298 values;
    // entry 0 stays empty.
    void RebuildPrefixChain(validation::RandomGenerator& generator);

private:
    // The texts of the mixed-string and name sets, copied each into a slot
    // of its own that starts on a kFixedEntryAlignment boundary.
    static constexpr std::size_t kFixedEntryAlignment = 16;
    std::vector<char> fixedTextBytes_;
    std::array<const char*, kMixedStringCount> mixedStrings_{};
    std::array<const char*, kNameCount> names_{};
    // Entry i occupies i bytes and its terminating zero, one entry after the other.
    std::vector<char> prefixChainBytes_;
    std::array<char*, kPrefixChainCount> prefixChainEntries_{};
    std::array<const char*, kPrefixChainCount> prefixChain_{};
};

} // namespace benchmarking
