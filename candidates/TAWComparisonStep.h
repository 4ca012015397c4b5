#pragma once

#include "candidates/StrICompTAW.h"

// The steps the TAW algorithms share. Each gives the function's result when
// it decides one, and kGoOn when the walk goes on.
namespace candidates::taw {

inline constexpr std::int32_t kGoOn = 2;

[[gnu::always_inline]] inline const std::uint8_t* Bytes(const char* text)
{
    return reinterpret_cast<const std::uint8_t*>(text);
}

// Entry tests on the first bytes: 0 for two empty strings, -1 or +1 for one.
[[gnu::always_inline]] inline std::int32_t EntryTests(std::uint8_t c1, std::uint8_t c2)
{
    if (c1 == 0 && c2 == 0)
        return 0;
    if (c1 == 0)
        return -1;
    if (c2 == 0)
        return 1;
    return kGoOn;
}

// End tests: -1 when only String1 has ended, +1 when only String2 has.
[[gnu::always_inline]] inline std::int32_t EndTests(std::uint8_t c1, std::uint8_t c2)
{
    if (c1 == 0 && c2 != 0)
        return -1;
    if (c1 != 0 && c2 == 0)
        return 1;
    return kGoOn;
}

// The comparison step: u1 = T[c1] and u2 = T[c2] compared as unsigned bytes,
// +1 or -1 when they differ. When they are equal, `more` tells whether u1
// or u2 is not 0, which is false exactly at the common end of the strings.
[[gnu::always_inline]] inline std::int32_t ComparisonStep(std::uint8_t c1, std::uint8_t c2, bool& more)
{
    const std::uint8_t u1 = TAWUpperCaseTable[c1];
    const std::uint8_t u2 = TAWUpperCaseTable[c2];
    if (u1 > u2)
        return 1;
    if (u1 < u2)
        return -1;
    more = u1 != 0 || u2 != 0;
    return kGoOn;
}

// The loop of Pas_12 and Pas_18: the entry tests, then two positions per
// iteration, each run by half(p1, p2), which gives 0 at the common end.
template <class Half>
[[gnu::always_inline]] inline std::int32_t TwoPositionsPerIteration(const char* first, const char* second, Half half)
{
    const std::uint8_t* p1 = Bytes(first);
    const std::uint8_t* p2 = Bytes(second);
    if (const std::int32_t decided = EntryTests(*p1, *p2); decided != kGoOn)
        return decided;
    for (;;) {
        if (const std::int32_t result = half(p1, p2); result != kGoOn)
            return result;
        if (const std::int32_t result = half(p1, p2); result != kGoOn)
            return result;
    }
}

} // namespace candidates::taw
