// TAW Pas_11: Pas_10 walking with two pointers instead of an index.

#include "candidates/AlignmentCopy.h"
#include "candidates/TAWComparisonStep.h"

namespace {

using namespace candidates::taw;

// EntryTests settles empty strings first; the loop then checks for a lone terminator before
// folding each pair.
[[gnu::always_inline]] inline std::int32_t Pas11(const char* first, const char* second)
{
    const std::uint8_t* p1 = Bytes(first);
    const std::uint8_t* p2 = Bytes(second);
    if (const std::int32_t decided = EntryTests(*p1, *p2); decided != kGoOn)
        return decided;
    bool more = true;
    do {
        // With "ab" and "abc" the third pass sees 0 against 'c' and returns -1.
        if (const std::int32_t decided = EndTests(*p1, *p2); decided != kGoOn)
            return decided;
        if (const std::int32_t order = ComparisonStep(*p1, *p2, more); order != kGoOn)
            return order;
        ++p1;
        ++p2;
    } while (more);
    // Both pointers now stand one past their terminators and are not read again.
    return 0;
}

} // namespace

DOVI_ALIGNMENT_COPY(".text.sorted.dovi.3taw.2", StrIComp_TAW_Pas_11_a, 4, Pas11)
