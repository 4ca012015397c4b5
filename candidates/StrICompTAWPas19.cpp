// TAW Pas_19: the table only, no entry or end tests: a string that ends
// first loses because its terminator folds to 0, the smallest value. Holds
// the module's filler between the second and third copies.

#include "candidates/AlignmentCopy.h"
#include "candidates/TAWComparisonStep.h"

namespace {

using namespace candidates::taw;

[[gnu::always_inline]] inline std::int32_t Pas19(const char* first, const char* second)
{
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

} // namespace

DOVI_ALIGNMENT_COPY(".text.sorted.dovi.3taw.5", StrIComp_TAW_Pas_19_a, 4, Pas19)
DOVI_ALIGNMENT_COPY(".text.sorted.dovi.3taw.5", StrIComp_TAW_Pas_19_b, 12, Pas19)
DOVI_FILLER(".text.sorted.dovi.3taw.5", TAW_Filler_1)
DOVI_ALIGNMENT_COPY(".text.sorted.dovi.3taw.5", StrIComp_TAW_Pas_19_c, 8, Pas19)
DOVI_ALIGNMENT_COPY(".text.sorted.dovi.3taw.5", StrIComp_TAW_Pas_19_d, 0, Pas19)
