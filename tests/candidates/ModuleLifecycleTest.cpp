// The family modules' tables, and initialisation and finalisation run more
// often than once.

#include "candidates/FieldTable.h"
#include "candidates/StrICompMEZUnit.h"
#include "candidates/StrICompQVRUnit.h"
#include "candidates/StrICompTAW.h"

#include <gtest/gtest.h>

namespace candidates_test {
namespace {

// Only ASCII a to z change: 0x61 becomes 0x41, while 0x7B and the bytes from 0x80 up stay as they
// are.
std::uint8_t Folded(unsigned byte)
{
    return static_cast<std::uint8_t>(byte >= 0x61 && byte <= 0x7A ? byte - 0x20 : byte);
}

TEST(FamilyTables, HoldTheUpperCaseOfEveryByte)
{
    // Asserted, not expected, so that the loop never indexes a null table.
    ASSERT_NE(QVRUpperCaseTable, nullptr);
    ASSERT_NE(TAWUpperCaseTable, nullptr);
    for (unsigned byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(QVRUpperCaseTable[byte], Folded(byte)) << byte;
        EXPECT_EQ(TAWUpperCaseTable[byte], Folded(byte)) << byte;
        EXPECT_EQ(MEZUpperCaseTable[byte], Folded(byte)) << byte;
    }
}

TEST(ModuleLifecycle, FinalisingTwiceAndInitialisingTwiceAreHarmless)
{
    // The second call of each pair runs when the table is already released.
    FinalizeStrICompTAW();
    FinalizeStrICompTAW();
    FinalizeStrICompQVRUnit();
    FinalizeStrICompQVRUnit();
    EXPECT_EQ(QVRUpperCaseTable, nullptr);
    EXPECT_EQ(TAWUpperCaseTable, nullptr);

    // Also brings the tables back for tests that run later in the same process.
    InitializeStrICompQVRUnit();
    // Kept to show that a second initialisation leaves the existing table in place instead of
    // building another.
    const std::uint8_t* qvrTable = QVRUpperCaseTable;
    InitializeStrICompQVRUnit();
    InitializeStrICompMEZUnit();
    InitializeStrICompMEZUnit();
    InitializeStrICompTAW();
    const std::uint8_t* tawTable = TAWUpperCaseTable;
    InitializeStrICompTAW();
    EXPECT_EQ(QVRUpperCaseTable, qvrTable);
    EXPECT_EQ(TAWUpperCaseTable, tawTable);
    // The rebuilt tables must work, not just exist. Folded, "abc" equals "ABC", and its C is one
    // below the D of "ABD".
    EXPECT_EQ(StrIComp_QVR_IA32_10_a("abc", "ABC"), 0);
    EXPECT_EQ(StrIComp_TAW_Pas_19_a("abc", "ABD"), -1);
}

} // namespace
} // namespace candidates_test
