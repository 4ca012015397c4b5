// TAW Pas_12: two positions per iteration, each byte fetched twice.

#include "candidates/AlignmentCopy.h"
#include "candidates/TAWComparisonStep.h"

namespace {

using namespace candidates::taw;

// A fetch from memory that the compiler may not merge with the one before.
[[gnu::always_inline]] inline std::uint8_t Fetch(const std::uint8_t* p)
{
    return *static_cast<const volatile std::uint8_t*>(p);
}

// One half of an iteration: fetch for the end tests, fetch again for the
// comparison step, advance.
[[gnu::always_inline]] inline std::int32_t Half(const std::uint8_t*& p1, const std::uint8_t*& p2)
{
    if (const std::int32_t decided = EndTests(Fetch(p1), Fetch(p2)); decided != kGoOn)
        return decided;
    bool more = true;
    if (const std::int32_t order = ComparisonStep(Fetch(p1), Fetch(p2), more); order != kGoOn)
        return order;
    ++p1;
    ++p2;
    return more ? kGoOn : 0;
}

[[gnu::always_inline]] inline std::int32_t Pas12(const char* first, const char* second)
{
    return TwoPositionsPerIteration(first, second, Half);
}

} // namespace

DOVI_ALIGNMENT_COPY(".text.sorted.dovi.3taw.3", StrIComp_TAW_Pas_12_a, 4, Pas12)
