#pragma once

// The loop every vector routine runs, over a lane that compares one load's
// worth of bytes. Each routine's file includes this after choosing its
// instruction set, so everything here sits in an unnamed namespace: each
// file compiles its own copy, and no copy built for a wider set is ever
// shared with a narrower routine.

#include "candidates/CaseFolding.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace modern {
namespace {

constexpr std::size_t kPageSize = 4096;

// Each byte folded: a look-up is shorter than the range test.
constexpr std::array<std::uint8_t, 256> kFolded = candidates::UpperCaseTable();

inline int Folded(unsigned char byte)
{
    return kFolded[byte];
}

// The loads before the loop, where both page ends leave room.
constexpr std::size_t kLeadingLoads = 4;

// The bytes from p to the end of its page: a load of that many bytes never
// touches a page that holds none of the string.
inline std::size_t BytesLeftInPage(const unsigned char* p)
{
    return kPageSize - (reinterpret_cast<std::uintptr_t>(p) & (kPageSize - 1));
}

// The lowest set bit's place; decisive is not 0.
inline std::size_t Lowest(std::uint64_t decisive)
{
    return static_cast<unsigned>(__builtin_ctzll(decisive));
}

inline std::int32_t DifferenceAt(const unsigned char* first, const unsigned char* second, std::uint64_t decisive)
{
    const std::size_t i = Lowest(decisive);
    return Folded(first[i]) - Folded(second[i]);
}

// A lane: kWidth bytes per load; Decisive(first, second), non-zero when a
// byte decides (the folded bytes differ, or first's is the terminator),
// its lowest set bit i for the first such byte i (the bits above it may be
// set or not, below bit kWidth); and AnyDecisive(first, second), whether any of the next
// 2 * kWidth bytes decides, the test of the long strings' loop. A lane may
// also offer DecisiveLeading(first, second, count), the bits for only the
// first count bytes (count < kWidth), reading nothing beyond them.
template <class Lane>
std::int32_t CompareByLoads(const char* firstText, const char* secondText)
{
    constexpr std::size_t kWidth = Lane::kWidth;
    const auto* const start = reinterpret_cast<const unsigned char*>(firstText);
    const unsigned char* first = start;
    const auto* second = reinterpret_cast<const unsigned char*>(secondText);
    // Most pairs decide within their first few loads: those come before any
    // loop, each with a branch of its own, where both page ends leave room.
    const std::size_t firstOffset = reinterpret_cast<std::uintptr_t>(first) & (kPageSize - 1);
    const std::size_t secondOffset = reinterpret_cast<std::uintptr_t>(second) & (kPageSize - 1);
    const std::size_t offset = firstOffset > secondOffset ? firstOffset : secondOffset;
    if (offset <= kPageSize - kWidth) {
        if (const std::uint64_t decisive = Lane::Decisive(first, second))
            return DifferenceAt(first, second, decisive);
        if (offset <= kPageSize - kLeadingLoads * kWidth) {
            // The next loads' bits side by side in one word, as many as it
            // holds, under one branch: where a string of a few loads ends is
            // no pattern a predictor learns, and the word's lowest bit still
            // names the first deciding byte.
            constexpr std::size_t kPerWord = 64 / kWidth;
            for (std::size_t load = 1; load < kLeadingLoads; load += kPerWord) {
                std::uint64_t decisive = 0;
                for (std::size_t next = 0; next < kPerWord && load + next < kLeadingLoads; ++next)
                    decisive |= Lane::Decisive(first + (load + next) * kWidth, second + (load + next) * kWidth)
                                << (next * kWidth);
                if (decisive != 0)
                    return DifferenceAt(first + load * kWidth, second + load * kWidth, decisive);
            }
            first += kLeadingLoads * kWidth;
            second += kLeadingLoads * kWidth;
        } else {
            first += kWidth;
            second += kWidth;
        }
    }
    for (;;) {
        const std::size_t firstLeft = BytesLeftInPage(first);
        const std::size_t secondLeft = BytesLeftInPage(second);
        std::size_t safe = firstLeft < secondLeft ? firstLeft : secondLeft;
        // Two loads of each string per round for long strings, one branch on them.
        for (; safe >= 2 * kWidth; safe -= 2 * kWidth, first += 2 * kWidth, second += 2 * kWidth) {
            if (Lane::AnyDecisive(first, second)) {
                if (const std::uint64_t decisive = Lane::Decisive(first, second))
                    return DifferenceAt(first, second, decisive);
                return DifferenceAt(first + kWidth, second + kWidth, Lane::Decisive(first + kWidth, second + kWidth));
            }
        }
        if (safe >= kWidth) {
            if (const std::uint64_t decisive = Lane::Decisive(first, second))
                return DifferenceAt(first, second, decisive);
            first += kWidth;
            second += kWidth;
            safe -= kWidth;
        }
        if (safe == 0)
            continue;
        // Fewer than kWidth bytes to a page end. A load that ends there and
        // starts within the strings re-reads only bytes already found equal
        // and not the terminator, which decide nothing.
        if (static_cast<std::size_t>(first - start) >= kWidth - safe) {
            const std::uint64_t decisive =
                Lane::Decisive(first + safe - kWidth, second + safe - kWidth) >> (kWidth - safe);
            if (decisive != 0)
                return DifferenceAt(first, second, decisive);
        } else if constexpr (requires { Lane::DecisiveLeading(first, second, safe); }) {
            if (const std::uint64_t decisive = Lane::DecisiveLeading(first, second, safe))
                return DifferenceAt(first, second, decisive);
        } else {
            for (std::size_t i = 0; i < safe; ++i) {
                const int a = Folded(first[i]);
                const int b = Folded(second[i]);
                if (a != b || a == 0)
                    return a - b;
            }
        }
        first += safe;
        second += safe;
    }
}

} // namespace
} // namespace modern
