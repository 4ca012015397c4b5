#pragma once

// The reference routine's body; its one copy is StrIComp (candidates/StrIComp.h).

#include "candidates/CaseFolding.h"

#include <cstdint>
#include <cstring>

namespace candidates {

[[gnu::always_inline]] inline std::int32_t StrIComp_RTL(const char* first, const char* second)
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
        const std::int32_t difference = FoldToUpper(a[i]) - FoldToUpper(b[i]);
        if (difference != 0)
            return difference;
    }
    return 0;
}

} // namespace candidates
