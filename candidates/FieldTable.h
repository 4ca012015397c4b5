#pragma once

// The field table (candidates/FieldTable.def) seen from C++: every routine
// declared, and the rows as constant data for the registry and the tests.

#include "candidates/Candidate.h"

#include <cstdint>
#include <span>
#include <string_view>

extern "C" {
#define FIELD_COPY(displayName, symbol, family, form, algorithm, entryOffset) \
    std::int32_t symbol(const char* first, const char* second);
#define FIELD_FILLER(symbol, family, form) void symbol();
#include "candidates/FieldTable.def"
}

namespace candidates {

// What an algorithm promises beyond the sign of its result.
enum class ResultForm {
    kDifference, // folded(c1) - folded(c2) at the first difference, the reference's own value
    kSign,       // exactly -1, 0 or +1
};

struct Algorithm {
    std::string_view name;
    ResultForm result;
    bool acceptsNull;       // a null pointer sorts below every string
    bool sameAddressUnread; // the same pointer twice gives 0 without a read
    int validationCost;     // one Validate run's time, the reference's being 100
};

struct FieldCopy {
    const char* displayName;
    const Algorithm& algorithm;
    CandidateFunction function;
};

struct FieldFiller {
    std::string_view symbol;
    std::string_view family;
    void (*routine)();
};

namespace field_table {

#define FIELD_RESULT_DIFFERENCE ResultForm::kDifference
#define FIELD_RESULT_SIGN ResultForm::kSign
#define FIELD_NULL_SORTS_FIRST true
#define FIELD_NULL_NOT_ACCEPTED false
#define FIELD_SAME_ADDRESS_UNREAD true
#define FIELD_SAME_ADDRESS_READ false

#define FIELD_ALGORITHM(algorithm, result, nullPointers, sameAddress, validationCost) \
    inline constexpr Algorithm algorithm{#algorithm, FIELD_RESULT_##result, FIELD_##nullPointers, FIELD_##sameAddress, \
                                         validationCost};
#include "candidates/FieldTable.def"

inline constexpr FieldCopy kCopies[] = {
#define FIELD_COPY(displayName, symbol, family, form, algorithm, entryOffset) \
    {#displayName, algorithm, &::symbol},
#include "candidates/FieldTable.def"
};

inline constexpr FieldFiller kFillers[] = {
#define FIELD_FILLER(symbol, family, form) {#symbol, #family, &::symbol},
#include "candidates/FieldTable.def"
};

#undef FIELD_RESULT_DIFFERENCE
#undef FIELD_RESULT_SIGN
#undef FIELD_NULL_SORTS_FIRST
#undef FIELD_NULL_NOT_ACCEPTED
#undef FIELD_SAME_ADDRESS_UNREAD
#undef FIELD_SAME_ADDRESS_READ

} // namespace field_table

// The copies in registry index order.
inline constexpr std::span<const FieldCopy> FieldCopies()
{
    return field_table::kCopies;
}

// The fillers in code order.
inline constexpr std::span<const FieldFiller> FieldFillers()
{
    return field_table::kFillers;
}

// Calls each of the family's fillers once, in code order: a module's
// initialisation does, and the call keeps the filler in its place. Inline
// over constant rows, it compiles to the calls alone.
inline void CallFillers(std::string_view family)
{
    for (const FieldFiller& filler : FieldFillers())
        if (filler.family == family)
            filler.routine();
}

} // namespace candidates
