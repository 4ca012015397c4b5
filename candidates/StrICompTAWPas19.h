#pragma once

// TAW Pas_19: the table only, no entry or end tests: a string that ends
// first loses because its terminator folds to 0, the smallest value.

#include "candidates/TAWComparisonStep.h"

namespace candidates {

[[gnu::always_inline]] inline std::int32_t StrIComp_TAW_Pas_19(const char* first, const char* second)
{
    using namespace taw;
    const std::uint8_t* p1 = Bytes(first);
    const std::uint8_t* p2 = Bytes(second);
    bool more = true;
    do {
        if (const std::int32_t order = ComparisonStep(*p1, *p2, more); order != kGoOn)
            return order;
        ++p1;
        ++p2;
    } while (more);
    return 0;
}

} // namespace candidates
