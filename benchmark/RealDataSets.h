#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace benchmarking {

// The seed the real-data workloads are drawn from: the n-th set (from 0) from
// seed + n. Changing it changes every set; the tests pin each set's digest.
inline constexpr std::uint64_t kRealDataSeed = 0x5354'5249'434F'4D50; // "STRICOMP"

// Pair counts: enough that neither the caches nor a branch predictor hold a
// set (16,384 short pairs; 4 MiB per side for the long ones).
inline constexpr std::size_t kShortPairCount = 16384;
inline constexpr std::size_t kLongPairCount = 512;
inline constexpr std::size_t kLongLength = 4096;

// Two strings a call compares, in this order.
struct StringPair {
    const char* first;
    const char* second;
};

// One workload: a shuffled set of pairs whose strings each have storage of
// their own (no two pairs share a byte), so equal texts are still compared
// byte by byte. Moving the object keeps every pointer valid.
struct RealDataWorkload {
    std::string name;
    // What the set holds, as the table's notes and the README say it.
    std::string description;
    // Whether the figure of interest is bytes per nanosecond, not time per call.
    bool longStrings = false;
    std::vector<StringPair> pairs;
    // The bytes a routine must read per pair and string: up to and including
    // the first position where the two differ ignoring case, or the terminator.
    std::uint64_t bytesCompared = 0;
    // The strings' storage; pairs point into it.
    std::vector<char> storage;
};

// The workloads, in the table's column order, drawn from seed (see kRealDataSeed):
//   identifiers   4-16 bytes of [A-Za-z0-9_], the second a copy with random
//                 case per letter; half equal ignoring case, half with one byte
//                 changed at a random place;
//   sentences     words in sentences of 40-100 bytes, random case per letter;
//                 half equal ignoring case, half differing in the last quarter;
//   keywords      an identifier against its whole upper-case form; half equal,
//                 half with one byte changed at a random place;
//   first-byte    4-32 bytes whose first bytes differ ignoring case (the sort case);
//   latin1        20-80 bytes of text mixed with bytes 0x80-0xFF, random case;
//                 half equal ignoring case, half with one byte changed;
//   long-equal    4 KiB strings equal ignoring case, random case per letter;
//   long-identical 4 KiB byte-identical strings.
std::vector<RealDataWorkload> RealDataWorkloads(std::uint64_t seed = kRealDataSeed);

// FNV-1a over every pair's two strings with their terminators, in order: what
// the tests pin, so a changed generator cannot pass unnoticed.
std::uint64_t WorkloadDigest(const RealDataWorkload& workload);

} // namespace benchmarking
