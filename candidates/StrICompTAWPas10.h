/*
 * Compares two zero-terminated strings regardless of ASCII case, folding through the table that
 * InitializeStrICompTAW must have built beforehand.
 */
#pragma once

// TAW Pas_10: index walking, with entry and end tests.

#include "candidates/TAWComparisonStep.h"

#include <cstddef>

namespace candidates {

[[gnu::always_inline]] inline std::int32_t StrIComp_TAW_Pas_10(const char* first, const char* second)
{
    using namespace taw;
    const std::uint8_t* s1 = Bytes(first);
    const std::uint8_t* s2 = Bytes(second);
    if (const std::int32_t decided = EntryTests(s1[0], s2[0]); decided != kGoOn)
        return decided;
    std::size_t i = 0;
    bool more = true;
    do {
        if (const std::int32_t decided = EndTests(s1[i], s2[i]); decided != kGoOn)
            return decided;
        // For "abc" and "ABD" the first two passes fold equal; at i = 2, C is below D, giving -1.
        if (const std::int32_t order = ComparisonStep(s1[i], s2[i], more); order != kGoOn)
            return order;
        ++i;
    } while (more);
    return 0;
}

} // namespace candidates
