#pragma once

// QVR Pas_6: the portable, null-safe member of the family.

#include "candidates/StrICompQVRUnit.h"

namespace candidates {

namespace qvr {

// Pas_6 fetches the table's address from the module pointer at every lookup;
// the volatile read keeps the compiler from holding it in a register.
[[gnu::always_inline]] inline const std::uint8_t* TableAddress()
{
    return *static_cast<std::uint8_t* const volatile*>(&QVRUpperCaseTable);
}

} // namespace qvr

[[gnu::always_inline]] inline std::int32_t StrIComp_QVR_Pas_6(const char* first, const char* second)
{
    if (first == nullptr || second == nullptr) {
        if (first == second)
            return 0;
        return first == nullptr ? -1 : 1;
    }
    const auto* p1 = reinterpret_cast<const std::uint8_t*>(first);
    const auto* p2 = reinterpret_cast<const std::uint8_t*>(second);
    for (;;) {
        const std::uint8_t u1 = qvr::TableAddress()[*p1];
        const std::uint8_t u2 = qvr::TableAddress()[*p2];
        if (u1 != u2)
            return u1 > u2 ? 1 : -1;
        ++p1;
        ++p2;
        if (u1 == 0)
            return 0;
        if (u2 == 0)
            return 0;
    }
}

} // namespace candidates
