// TAW Pas_11: Pas_10 walking with two pointers instead of an index.

#include "candidates/AlignmentCopy.h"
#include "candidates/TAWComparisonStep.h"

namespace {

using namespace candidates::taw;

[[gnu::always_inline]] inline std::int32_t Pas11(const char* first, const char* second)
{
    const std::uint8_t* p1 = Bytes(first);
    const std::uint8_t* p2 = Bytes(second);
    if (const std::int32_t decided = EntryTests(*p1, *p2); decided != kGoOn)
        return decided;
    std::uint8_t u1;
    std::uint8_t u2;
    do {
        const std::uint8_t c1 = *p1;
        const std::uint8_t c2 = *p2;
        if (const std::int32_t decided = EndTests(c1, c2); decided != kGoOn)
            return decided;
        u1 = TAWUpperCaseTable[c1];
        u2 = TAWUpperCaseTable[c2];
        if (const std::int32_t order = Order(u1, u2); order != kGoOn)
            return order;
        ++p1;
        ++p2;
    } while (u1 != 0 || u2 != 0);
    return 0;
}

} // namespace

DOVI_ALIGNMENT_COPY(".text.sorted.dovi.3taw.2", StrIComp_TAW_Pas_11_a, 4, Pas11)
