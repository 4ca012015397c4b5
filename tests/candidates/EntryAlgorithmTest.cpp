/*
 * Checks how an entry name maps to the algorithm it counts for. AlgorithmOf drops a copy suffix
 * only where it may, with the guest flag given or judged from the name alone, and IsFieldEntryName
 * and IsFieldName decide which names belong to the field.
 */
#include "candidates/EntryAlgorithm.h"
#include "candidates/FieldTable.h"

#include <gtest/gtest.h>

namespace candidates_test {
namespace {

TEST(EntryAlgorithmTest, CopiesCountForTheirAlgorithmGuestsForThemselves)
{
    const struct {
        const char* name;
        bool guest;
        const char* algorithm;
    } cases[] = {
        {"StrIComp_QVR_IA32_10_b", false, "StrIComp_QVR_IA32_10"},
        {"StrIComp_RTL", false, "StrIComp_RTL"},
        {"X_a", false, "X"}, // a stored entry of no guest, named as copies are
        {"X_a", true, "X_a"},
        {"StrIComp_RTL_b", true, "StrIComp_RTL_b"},
        {"StrIComp_fast_e", false, "StrIComp_fast_e"},
        {"_a", false, "_a"},
        {"", false, ""},
    };
    // A bare suffix such as "_a" stays whole, since cutting it would leave an empty algorithm
    // name.
    for (const auto& row : cases)
        EXPECT_EQ(candidates::AlgorithmOf(row.name, row.guest), row.algorithm) << row.name << " " << row.guest;
}

TEST(EntryAlgorithmTest, ByNameAloneEveryFieldCopyHasItsTablesAlgorithmAndOtherNamesAreGuests)
{
    for (const candidates::FieldCopy& copy : candidates::FieldCopies()) {
        EXPECT_TRUE(candidates::IsFieldEntryName(copy.displayName)) << copy.displayName;
        EXPECT_EQ(candidates::AlgorithmOf(copy.displayName), copy.algorithm.name) << copy.displayName;
    }
    // StrIComp_RTL_b has the shape of a copy but counts as a guest here, so the suffix alone
    // proves nothing.
    for (const char* guest : {"StrIComp_X", "Mine_a", "StrIComp_RTL_b", "StrIComp_QVR_Pas_6_e"}) {
        EXPECT_FALSE(candidates::IsFieldEntryName(guest)) << guest;
        EXPECT_EQ(candidates::AlgorithmOf(guest), guest);
    }
}

TEST(EntryAlgorithmTest, FieldNamesAreEntriesAlgorithmsAndTheirCopyNames)
{
    // IsFieldName is wider than IsFieldEntryName: it accepts the suffixes _a to _d after any of
    // these algorithms.
    for (const char* name : {"StrIComp_RTL", "StrIComp_RTL_a", "StrIComp_RTL_d", "StrIComp_QVR_Pas_6",
                             "StrIComp_QVR_Pas_6_d", "StrIComp_TAW_Pas_11_a"})
        EXPECT_TRUE(candidates::IsFieldName(name)) << name;
    for (const char* name : {"StrIComp_X", "StrIComp_QVR_Pas_6_e", "StrIComp_RTL_", "StrIComp_RTL_ab",
                             "strIcomp_rtl", "StrIComp", "StrIComp_example", ""})
        EXPECT_FALSE(candidates::IsFieldName(name)) << name;
}

} // namespace
} // namespace candidates_test
