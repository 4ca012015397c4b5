// The registry's rows: the fixed names in their order, each with the routine
// its name denotes at the entry offset the layout gives it.

#include "ElfImage.h"
#include "ExpectedLayout.h"
#include "candidates/StrIComp.h"
#include "registry/CandidateRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace candidates_test {
namespace {

const std::vector<std::string_view> kDisplayNames = {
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

// The symbol of the routine a display name denotes.
std::string_view SymbolOf(std::string_view displayName)
{
    return displayName == "StrIComp_RTL" ? "StrIComp" : displayName;
}

TEST(RegistryRows, DisplayNamesInTheirFixedOrder)
{
    std::vector<std::string_view> names;
    for (const registry::Entry& entry : registry::Entries())
        names.push_back(entry.displayName);
    EXPECT_EQ(names, kDisplayNames);
}

TEST(RegistryRows, EachEntryIsTheRoutineItsNameDenotes)
{
    // The running test program's own symbols, moved by where it was loaded.
    const ElfImage self("/proc/self/exe");
    const auto reference = self.Find("StrIComp");
    ASSERT_TRUE(reference);
    const std::uintptr_t loadBias = reinterpret_cast<std::uintptr_t>(&StrIComp) - reference->address;
    for (const registry::Entry& entry : registry::Entries()) {
        const auto symbol = self.Find(std::string(SymbolOf(entry.displayName)));
        ASSERT_TRUE(symbol) << entry.displayName;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(entry.function), symbol->address + loadBias) << entry.displayName;
    }
}

TEST(RegistryRows, AlignmentDigitsAreTheLayoutsEntryOffsets)
{
    std::map<std::string_view, int> offsets;
    for (const ModuleLayout& module : ExpectedLayout())
        for (const PlacedRoutine& placed : module.codeOrder)
            offsets[placed.symbol] = placed.entryOffset;
    for (const registry::Entry& entry : registry::Entries()) {
        const auto offset = offsets.find(SymbolOf(entry.displayName));
        ASSERT_NE(offset, offsets.end()) << entry.displayName;
        EXPECT_EQ(registry::AlignmentDigit(entry.function), "0123456789ABCDEF"[offset->second]) << entry.displayName;
    }
}

TEST(RegistryRows, EachFourCopyAlgorithmShowsFourDifferentDigits)
{
    std::map<std::string_view, std::vector<char>> digits;
    for (const registry::Entry& entry : registry::Entries())
        digits[AlgorithmOf(entry.displayName)].push_back(registry::AlignmentDigit(entry.function));
    int fourCopyAlgorithms = 0;
    for (const auto& [algorithm, shown] : digits) {
        if (shown.size() != 4)
            continue;
        ++fourCopyAlgorithms;
        EXPECT_EQ(std::set<char>(shown.begin(), shown.end()).size(), 4u) << algorithm;
    }
    EXPECT_EQ(fourCopyAlgorithms, 13);
}

} // namespace
} // namespace candidates_test
