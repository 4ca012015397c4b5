#include "candidates/StrIComp.h"

#include "candidates/AlignmentCopy.h"
#include "candidates/CaseFolding.h"

#include <cstring>

// Entry offset 4, placed like the family copies.
extern "C" DOVI_COPY_ATTRIBUTES(".text.sorted.dovi.0rtl", 4) std::int32_t StrIComp(const char* first,
                                                                                      const char* second)
{
    const auto* a = reinterpret_cast<const unsigned char*>(first);
    const auto* b = reinterpret_cast<const unsigned char*>(second);
    // The count includes the second string's terminator, so the walk ends
    // there at the latest. The count comes from the C library's strlen on
    // purpose: the reference routine measures the second string first.
    const std::size_t count = std::strlen(second) + 1;
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] == b[i])
            continue;
        const std::int32_t difference = candidates::FoldToUpper(a[i]) - candidates::FoldToUpper(b[i]);
        if (difference != 0)
            return difference;
    }
    return 0;
}
