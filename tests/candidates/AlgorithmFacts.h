#pragma once

#include "ExpectedLayout.h"

#include <cstdint>
#include <string_view>

namespace candidates_test {

// What each algorithm promises beyond the sign of its result.
enum class ResultForm {
    kDifference, // folded(c1) - folded(c2) at the first difference, the reference's own value
    kSign,       // exactly -1, 0 or +1
};

struct AlgorithmFacts {
    std::string_view algorithm;
    ResultForm form;
    bool acceptsNull;        // a null pointer sorts below every string
    bool sameAddressUnread;  // the same pointer twice gives 0 without a read
};

inline constexpr AlgorithmFacts kAlgorithmFacts[] = {
    {"StrIComp_RTL", ResultForm::kDifference, false, false},
    {"StrIComp_QVR_Pas_6", ResultForm::kSign, true, false},
    {"StrIComp_QVR_IA32_10", ResultForm::kSign, false, false},
    {"StrIComp_QVR_IA32_15", ResultForm::kSign, false, false},
    {"StrIComp_QVR_IA32_16", ResultForm::kSign, false, false},
    {"StrIComp_QVR_IA32_17", ResultForm::kSign, false, false},
    {"StrIComp_QVR_IA32_18", ResultForm::kSign, false, false},
    {"StrIComp_MEZ_PAS_1", ResultForm::kDifference, false, false},
    {"StrIComp_MEZ_IA32_1", ResultForm::kSign, false, true},
    {"StrIComp_MEZ_IA32_2", ResultForm::kSign, false, true},
    {"StrIComp_MEZ_IA32_3", ResultForm::kDifference, false, true},
    {"StrIComp_MEZ_IA32_4", ResultForm::kDifference, false, true},
    {"StrIComp_TAW_Pas_10", ResultForm::kSign, false, false},
    {"StrIComp_TAW_Pas_11", ResultForm::kSign, false, false},
    {"StrIComp_TAW_Pas_12", ResultForm::kSign, false, false},
    {"StrIComp_TAW_Pas_18", ResultForm::kSign, false, false},
    {"StrIComp_TAW_Pas_19", ResultForm::kSign, false, false},
};

// The facts of the algorithm an entry's display name denotes; null when the
// name is of no known algorithm.
inline const AlgorithmFacts* FactsOf(std::string_view displayName)
{
    for (const AlgorithmFacts& facts : kAlgorithmFacts)
        if (facts.algorithm == AlgorithmOf(displayName))
            return &facts;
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
inline std::int32_t ExpectedResult(ResultForm form, std::int32_t difference)
{
    if (form == ResultForm::kDifference)
        return difference;
    return (difference > 0) - (difference < 0);
}

} // namespace candidates_test
