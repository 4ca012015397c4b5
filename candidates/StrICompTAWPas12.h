#pragma once

// TAW Pas_12: two positions per iteration, each byte fetched twice.

#include "candidates/TAWComparisonStep.h"

namespace candidates {

namespace taw {

// A fetch from memory that the compiler may not merge with the one before.
[[gnu::always_inline]] inline std::uint8_t Pas12Fetch(const std::uint8_t* p)
{
    return *static_cast<const volatile std::uint8_t*>(p);
}

// One half of an iteration: fetch for the end tests, fetch again for the
// comparison step, advance.
[[gnu::always_inline]] inline std::int32_t Pas12Half(const std::uint8_t*& p1, const std::uint8_t*& p2)
{
    if (const std::int32_t decided = EndTests(Pas12Fetch(p1), Pas12Fetch(p2)); decided != kGoOn)
        return decided;
    bool more = true;
    if (const std::int32_t order = ComparisonStep(Pas12Fetch(p1), Pas12Fetch(p2), more); order != kGoOn)
        return order;
    ++p1;
    ++p2;
    return more ? kGoOn : 0;
}

} // namespace taw

[[gnu::always_inline]] inline std::int32_t StrIComp_TAW_Pas_12(const char* first, const char* second)
{
    using namespace taw;
    return TwoPositionsPerIteration(first, second, Pas12Half);
}

} // namespace candidates
