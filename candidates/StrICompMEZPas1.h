#pragma once

// MEZ PAS_1: the portable member of the family.

#include "candidates/StrICompMEZUnit.h"

namespace candidates {

// One moving address p along String1; String2's byte lies at the fixed
// distance d = String2 - String1, taken as a full-width unsigned number so
// that it wraps like the address arithmetic it stands for. Both bytes are
// looked up in the table at every position; the terminator of String1 or a
// difference ends the walk, and a shorter String2 differs at its terminator.
[[gnu::always_inline]] inline std::int32_t StrIComp_MEZ_PAS_1(const char* first, const char* second)
{
    auto p = reinterpret_cast<std::uintptr_t>(first);
    const std::uintptr_t d = reinterpret_cast<std::uintptr_t>(second) - p;
    for (;;) {
        const std::int32_t u1 = MEZUpperCaseTable[*reinterpret_cast<const std::uint8_t*>(p)];
        const std::int32_t u2 = MEZUpperCaseTable[*reinterpret_cast<const std::uint8_t*>(p + d)];
        if (u1 == 0 || u1 != u2)
            return u1 - u2;
        ++p;
    }
}

} // namespace candidates
