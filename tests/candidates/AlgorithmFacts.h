#pragma once

#include "candidates/FieldTable.h"

#include <cstdint>
#include <string_view>

namespace candidates_test {

// The facts the field table gives for the algorithm of the entry with this
// display name; null when the table has no such entry.
inline const candidates::Algorithm* FactsOf(std::string_view displayName)
{
    for (const candidates::FieldCopy& copy : candidates::FieldCopies())
        if (copy.displayName == displayName)
            return &copy.algorithm;
    return nullptr;
}

// The oracle: the difference of the first folded byte pair that differs, or
// 0; only 'a' to 'z' fold.
inline std::int32_t FoldedDifference(const char* first, const char* second)
{
    const auto fold = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return static_cast<std::int32_t>(byte >= 'a' && byte <= 'z' ? byte - 0x20 : byte);
    };
    for (;; ++first, ++second) {
        const std::int32_t difference = fold(*first) - fold(*second);
        if (difference != 0 || *first == 0)
            return difference;
    }
}

// The exact result an algorithm of this form gives for that difference.
inline std::int32_t ExpectedResult(candidates::ResultForm form, std::int32_t difference)
{
    if (form == candidates::ResultForm::kDifference)
        return difference;
    return (difference > 0) - (difference < 0);
}

} // namespace candidates_test
