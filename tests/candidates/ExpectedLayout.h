/*
 * Holds the expected order and alignment of the routines of each module as one constant table, and
 * reduces a copy's name to the name shared by its algorithm. Callers walk ExpectedLayout() module
 * by module and must test for kFiller wherever an offset is to be used as an alignment.
 * AlgorithmOf then serves as a grouping key, so that names differing only in their last letter
 * fall together.
 */
#pragma once

#include <string_view>
#include <vector>

namespace candidates_test {

// The routines of each module in code order: alignment copies with their
// entry offsets (entry address mod 16), and fillers.
inline constexpr int kFiller = -1;

struct PlacedRoutine {
    std::string_view symbol;
    // The last hexadecimal digit of the entry address as a number: 12 stands for an address ending
    // in C. Being negative, kFiller cannot be taken for such a remainder.
    int entryOffset;
};

// The position in codeOrder carries meaning, so a new routine belongs at its place among its
// neighbours, not at the end.
struct ModuleLayout {
    std::string_view module;
    std::vector<PlacedRoutine> codeOrder;
};

inline const std::vector<ModuleLayout>& ExpectedLayout()
{
    // Built once, on the first call, and shared by every caller, so references and views into it
    // stay valid between calls.
    static const std::vector<ModuleLayout> layout = {
        {"reference", {{"StrIComp", 4}}},
        {"StrICompQVRUnit",
         {{"StrIComp_QVR_Pas_6_a", 12},   {"StrIComp_QVR_Pas_6_b", 0},    {"StrIComp_QVR_Pas_6_c", 4},
          {"StrIComp_QVR_Pas_6_d", 8},    {"StrIComp_QVR_IA32_10_a", 12}, {"StrIComp_QVR_IA32_10_b", 4},
          {"QVR_Filler_1", kFiller},      {"StrIComp_QVR_IA32_10_c", 0},  {"StrIComp_QVR_IA32_10_d", 8},
          {"StrIComp_QVR_IA32_15_a", 0},  {"StrIComp_QVR_IA32_15_b", 4},  {"StrIComp_QVR_IA32_15_c", 8},
          {"StrIComp_QVR_IA32_15_d", 12}, {"StrIComp_QVR_IA32_16_a", 0},  {"StrIComp_QVR_IA32_16_b", 8},
          {"QVR_Filler_2", kFiller},      {"StrIComp_QVR_IA32_16_c", 4},  {"StrIComp_QVR_IA32_16_d", 12},
          {"StrIComp_QVR_IA32_17_a", 4},  {"StrIComp_QVR_IA32_17_b", 8},  {"StrIComp_QVR_IA32_17_c", 12},
          {"StrIComp_QVR_IA32_17_d", 0},  {"StrIComp_QVR_IA32_18_a", 4},  {"QVR_Filler_3", kFiller},
          {"StrIComp_QVR_IA32_18_b", 8},  {"QVR_Filler_4", kFiller},      {"StrIComp_QVR_IA32_18_c", 12},
          {"QVR_Filler_5", kFiller},      {"StrIComp_QVR_IA32_18_d", 0}}},
        {"StrICompMEZUnit",
         {{"StrIComp_MEZ_PAS_1_a", 12},  {"MEZ_Filler_1", kFiller},     {"StrIComp_MEZ_PAS_1_b", 0},
          {"MEZ_Filler_2", kFiller},     {"StrIComp_MEZ_PAS_1_c", 4},   {"MEZ_Filler_3", kFiller},
          {"StrIComp_MEZ_PAS_1_d", 8},   {"StrIComp_MEZ_IA32_1_a", 8},  {"StrIComp_MEZ_IA32_1_b", 4},
          {"StrIComp_MEZ_IA32_1_c", 0},  {"StrIComp_MEZ_IA32_1_d", 12}, {"StrIComp_MEZ_IA32_2_a", 8},
          {"StrIComp_MEZ_IA32_2_b", 12}, {"StrIComp_MEZ_IA32_2_c", 0},  {"StrIComp_MEZ_IA32_2_d", 4},
          {"StrIComp_MEZ_IA32_3_a", 8},  {"StrIComp_MEZ_IA32_3_b", 0},  {"MEZ_Filler_4", kFiller},
          {"StrIComp_MEZ_IA32_3_c", 12}, {"StrIComp_MEZ_IA32_3_d", 4},  {"StrIComp_MEZ_IA32_4_a", 12},
          {"StrIComp_MEZ_IA32_4_b", 8},  {"StrIComp_MEZ_IA32_4_c", 4},  {"StrIComp_MEZ_IA32_4_d", 0}}},
        {"StrICompTAW",
         {{"StrIComp_TAW_Pas_10_a", 4}, {"StrIComp_TAW_Pas_10_b", 0},  {"StrIComp_TAW_Pas_10_c", 12},
          {"StrIComp_TAW_Pas_10_d", 8}, {"StrIComp_TAW_Pas_11_a", 4},  {"StrIComp_TAW_Pas_12_a", 4},
          {"StrIComp_TAW_Pas_18_a", 4}, {"StrIComp_TAW_Pas_19_a", 4},  {"StrIComp_TAW_Pas_19_b", 12},
          {"TAW_Filler_1", kFiller},    {"StrIComp_TAW_Pas_19_c", 8},  {"StrIComp_TAW_Pas_19_d", 0}}},
    };
    return layout;
}

// The algorithm a copy belongs to: its name less the copy letter and the
// "_" before it. The reference routine is an algorithm of its own.
inline std::string_view AlgorithmOf(std::string_view copy)
{
    // StrIComp_MEZ_PAS_1_a becomes StrIComp_MEZ_PAS_1. The suffix is taken to be exactly two
    // characters. Both spellings of the reference need the special case, since cutting would turn
    // StrIComp into StrICo. Otherwise the result views the argument's own characters and must not
    // outlive them.
    return copy == "StrIComp" || copy == "StrIComp_RTL" ? std::string_view("StrIComp_RTL")
                                                         : copy.substr(0, copy.size() - 2);
}

} // namespace candidates_test
