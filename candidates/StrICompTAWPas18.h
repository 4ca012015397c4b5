#pragma once

// TAW Pas_18: two positions per iteration, each byte fetched once; the
// value read for the end tests is the one looked up in the table.

#include "candidates/TAWComparisonStep.h"

namespace candidates {

namespace taw {

// One half of an iteration: end tests, comparison step, advance.
[[gnu::always_inline]] inline std::int32_t Pas18Half(const std::uint8_t*& p1, const std::uint8_t*& p2)
{
    const std::uint8_t c1 = *p1;
    const std::uint8_t c2 = *p2;
    if (const std::int32_t decided = EndTests(c1, c2); decided != kGoOn)
        return decided;
    bool more = true;
    if (const std::int32_t order = ComparisonStep(c1, c2, more); order != kGoOn)
        return order;
    ++p1;
    ++p2;
    return more ? kGoOn : 0;
}

} // namespace taw

[[gnu::always_inline]] inline std::int32_t StrIComp_TAW_Pas_18(const char* first, const char* second)
{
    using namespace taw;
    return TwoPositionsPerIteration(first, second, Pas18Half);
}

} // namespace candidates
