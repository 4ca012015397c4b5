#pragma once

#include <string_view>
#include <vector>

namespace support_test {

// The display names of the fixed field in registry index order, written out
// by hand so that tests hold the program's field against an independent list.
inline const std::vector<std::string_view> kExpectedDisplayNames = {
    "StrIComp_RTL",           "StrIComp_QVR_Pas_6_a",   "StrIComp_QVR_Pas_6_b",   "StrIComp_QVR_Pas_6_c",
    "StrIComp_QVR_Pas_6_d",   "StrIComp_QVR_IA32_10_a", "StrIComp_QVR_IA32_10_b", "StrIComp_QVR_IA32_10_c",
    "StrIComp_QVR_IA32_10_d", "StrIComp_QVR_IA32_15_a", "StrIComp_QVR_IA32_15_b", "StrIComp_QVR_IA32_15_c",
    "StrIComp_QVR_IA32_15_d", "StrIComp_MEZ_PAS_1_a",   "StrIComp_MEZ_PAS_1_b",   "StrIComp_MEZ_PAS_1_c",
    "StrIComp_MEZ_PAS_1_d",   "StrIComp_MEZ_IA32_1_a",  "StrIComp_MEZ_IA32_1_b",  "StrIComp_MEZ_IA32_1_c",
    "StrIComp_MEZ_IA32_1_d",  "StrIComp_MEZ_IA32_2_a",  "StrIComp_MEZ_IA32_2_b",  "StrIComp_MEZ_IA32_2_c",
    "StrIComp_MEZ_IA32_2_d",  "StrIComp_MEZ_IA32_3_a",  "StrIComp_MEZ_IA32_3_b",  "StrIComp_MEZ_IA32_3_c",
    "StrIComp_MEZ_IA32_3_d",  "StrIComp_MEZ_IA32_4_a",  "StrIComp_MEZ_IA32_4_b",  "StrIComp_MEZ_IA32_4_c",
    "StrIComp_MEZ_IA32_4_d",  "StrIComp_TAW_Pas_10_a",  "StrIComp_TAW_Pas_10_b",  "StrIComp_TAW_Pas_10_c",
    "StrIComp_TAW_Pas_10_d",  "StrIComp_TAW_Pas_11_a",  "StrIComp_TAW_Pas_12_a",  "StrIComp_TAW_Pas_18_a",
    "StrIComp_TAW_Pas_19_a",  "StrIComp_TAW_Pas_19_b",  "StrIComp_TAW_Pas_19_c",  "StrIComp_TAW_Pas_19_d",
    "StrIComp_QVR_IA32_16_a", "StrIComp_QVR_IA32_16_b", "StrIComp_QVR_IA32_16_c", "StrIComp_QVR_IA32_16_d",
    "StrIComp_QVR_IA32_17_a", "StrIComp_QVR_IA32_17_b", "StrIComp_QVR_IA32_17_c", "StrIComp_QVR_IA32_17_d",
    "StrIComp_QVR_IA32_18_a", "StrIComp_QVR_IA32_18_b", "StrIComp_QVR_IA32_18_c", "StrIComp_QVR_IA32_18_d",
};

} // namespace support_test
