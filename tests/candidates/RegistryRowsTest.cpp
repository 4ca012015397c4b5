// The registry's rows: the fixed names in their order, each with the routine
// its name denotes at the entry offset the layout gives it.

#include "ElfImage.h"
#include "ExpectedLayout.h"
#include "candidates/FieldTable.h"
#include "candidates/StrIComp.h"
#include "registry/CandidateRegistry.h"
#include "tests/support/ExpectedField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <set>
#include <string>
#include <vector>

namespace candidates_test {
namespace {

// The symbol of the routine a display name denotes.
std::string_view SymbolOf(std::string_view displayName)
{
    // The reference is the one routine whose display name differs from its symbol.
    return displayName == "StrIComp_RTL" ? "StrIComp" : displayName;
}

TEST(RegistryRows, DisplayNamesInTheirFixedOrder)
{
    std::vector<std::string_view> names;
    for (const registry::Entry& entry : registry::Entries())
        names.push_back(entry.displayName);
    // Compares length, content and order at once, so an added, lost or moved entry fails.
    EXPECT_EQ(names, support_test::kExpectedDisplayNames);
}

TEST(RegistryRows, EachEntryIsTheRoutineItsNameDenotes)
{
    // The running test program's own symbols, moved by where it was loaded.
    const ElfImage self("/proc/self/exe");
    const auto reference = self.Find("StrIComp");
    ASSERT_TRUE(reference);
    // Run-time address less link-time address: 0x555555556000 for a symbol at 0x2000 gives
    // 0x555555554000. The whole program moves as one, so the bias found from the reference holds
    // for every other routine.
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
        // Stops before the end iterator would be dereferenced below.
        ASSERT_NE(offset, offsets.end()) << entry.displayName;
        // The offset indexes the digits, so 12 is expected to show as 'C'.
        EXPECT_EQ(registry::AlignmentDigit(entry.function), "0123456789ABCDEF"[offset->second]) << entry.displayName;
    }
}

TEST(RegistryRows, EachFourCopyAlgorithmShowsFourDifferentDigits)
{
    // The keys are views into the display names, so they rely on the registry's entries outliving
    // the map.
    std::map<std::string_view, std::vector<char>> digits;
    for (const registry::Entry& entry : registry::Entries())
        digits[AlgorithmOf(entry.displayName)].push_back(registry::AlignmentDigit(entry.function));
    int fourCopyAlgorithms = 0;
    for (const auto& [algorithm, shown] : digits) {
        // Algorithms with fewer copies, such as StrIComp_TAW_Pas_11 with its single one, promise
        // no full set of digits.
        if (shown.size() != 4)
            continue;
        ++fourCopyAlgorithms;
        // A set drops duplicates, so a size of 4 means that no two copies share a digit.
        EXPECT_EQ(std::set<char>(shown.begin(), shown.end()).size(), 4u) << algorithm;
    }
    // Counts the copies again from the layout. Had the registry lost one of four copies, its
    // algorithm would be skipped above without a failure, and only the comparison of the two
    // totals would show it.
    std::map<std::string_view, int> laidOutCopies;
    for (const ModuleLayout& module : ExpectedLayout())
        for (const PlacedRoutine& placed : module.codeOrder)
            if (placed.entryOffset != kFiller)
                ++laidOutCopies[AlgorithmOf(placed.symbol)];
    EXPECT_EQ(fourCopyAlgorithms, std::ranges::count(laidOutCopies | std::views::values, 4));
}

TEST(RegistryRows, TheTableGivesEachCopyTheAlgorithmItsNameDenotes)
{
    // Ties the field table to the same naming rule that groups the registry and the layout in the
    // tests above.
    for (const candidates::FieldCopy& copy : candidates::FieldCopies())
        EXPECT_EQ(copy.algorithm.name, AlgorithmOf(copy.displayName)) << copy.displayName;
}

} // namespace
} // namespace candidates_test
