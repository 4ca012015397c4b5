/*
 * Case-insensitive comparison of two zero-terminated strings through the shared upper-case table,
 * which has to exist before the first call with non-empty strings.
 */
#pragma once

// TAW Pas_11: Pas_10 walking with two pointers instead of an index.

#include "candidates/TAWComparisonStep.h"

namespace candidates {

[[gnu::always_inline]] inline std::int32_t StrIComp_TAW_Pas_11(const char* first, const char* second)
{
    using namespace taw;
    const std::uint8_t* p1 = Bytes(first);
    const std::uint8_t* p2 = Bytes(second);
    if (const std::int32_t decided = EntryTests(*p1, *p2); decided != kGoOn)
        return decided;
    bool more = true;
    do {
        if (const std::int32_t decided = EndTests(*p1, *p2); decided != kGoOn)
            return decided;
        // ComparisonStep sets more only when the folded bytes are equal; on a difference the
        // function returns before more is read.
        if (const std::int32_t order = ComparisonStep(*p1, *p2, more); order != kGoOn)
            return order;
        ++p1;
        ++p2;
    } while (more);
    return 0;
}

} // namespace candidates
