#pragma once

#include "candidates/StrICompTAW.h"

// The steps the TAW algorithms share. Each gives the function's result when
// it decides one, and kGoOn when the walk goes on.
namespace candidates::taw {

inline constexpr std::int32_t kGoOn = 2;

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

// The comparison step's order of the folded bytes u1 = T[c1] and u2 = T[c2]:
// +1 or -1 when they differ.
[[gnu::always_inline]] inline std::int32_t Order(std::uint8_t u1, std::uint8_t u2)
{
    if (u1 > u2)
        return 1;
    if (u1 < u2)
        return -1;
    return kGoOn;
}

[[gnu::always_inline]] inline const std::uint8_t* Bytes(const char* text)
{
    return reinterpret_cast<const std::uint8_t*>(text);
}

} // namespace candidates::taw
