// TAW Pas_10: index walking, with entry and end tests.

#include "candidates/AlignmentCopy.h"
#include "candidates/TAWComparisonStep.h"

#include <cstddef>

namespace {

using namespace candidates::taw;

// Walks both strings with one shared index and stops at the first byte pair that decides the
// order, or at the common terminator.
[[gnu::always_inline]] inline std::int32_t Pas10(const char* first, const char* second)
{
    const std::uint8_t* s1 = Bytes(first);
    const std::uint8_t* s2 = Bytes(second);
    if (const std::int32_t decided = EntryTests(s1[0], s2[0]); decided != kGoOn)
        return decided;
    std::size_t i = 0;
    // Declared outside the loop because the while condition, which cannot see the body's locals,
    // reads them.
    std::uint8_t u1;
    std::uint8_t u2;
    do {
        const std::uint8_t c1 = s1[i];
        const std::uint8_t c2 = s2[i];
        // A lone terminator is decided here on the raw bytes, before any table lookup.
        if (const std::int32_t decided = EndTests(c1, c2); decided != kGoOn)
            return decided;
        u1 = TAWUpperCaseTable[c1];
        u2 = TAWUpperCaseTable[c2];
        if (const std::int32_t order = Order(u1, u2); order != kGoOn)
            return order;
        ++i;
    } while (u1 != 0 || u2 != 0);
    // Reached once both folded bytes are 0 with no earlier difference.
    return 0;
}

} // namespace

DOVI_ALIGNMENT_COPY(".text.sorted.dovi.3taw.1", StrIComp_TAW_Pas_10_a, 4, Pas10)
DOVI_ALIGNMENT_COPY(".text.sorted.dovi.3taw.1", StrIComp_TAW_Pas_10_b, 0, Pas10)
DOVI_ALIGNMENT_COPY(".text.sorted.dovi.3taw.1", StrIComp_TAW_Pas_10_c, 12, Pas10)
DOVI_ALIGNMENT_COPY(".text.sorted.dovi.3taw.1", StrIComp_TAW_Pas_10_d, 8, Pas10)
