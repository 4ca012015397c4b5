// TAW Pas_18: two positions per iteration, each byte fetched once; the
// value read for the end tests is the one looked up in the table.

#include "candidates/AlignmentCopy.h"
#include "candidates/TAWComparisonStep.h"

namespace {

using namespace candidates::taw;

// One half of an iteration: end tests, comparison step, advance.
[[gnu::always_inline]] inline std::int32_t Half(const std::uint8_t*& p1, const std::uint8_t*& p2)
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

[[gnu::always_inline]] inline std::int32_t Pas18(const char* first, const char* second)
{
    return TwoPositionsPerIteration(first, second, Half);
}

} // namespace

DOVI_ALIGNMENT_COPY(".text.sorted.dovi.3taw.4", StrIComp_TAW_Pas_18_a, 4, Pas18)
