/*
 * Checks the order, naming and lookup of the routines in Routines(), then runs the ones this
 * processor can execute on short string pairs. The tests share one numbering: a position in the
 * expected list is the index FindRoutine returns and RoutineUsable takes. Inserting a routine
 * before the end therefore shifts the numbers in the lookup cases too.
 */
#include "library/LibraryRoutines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace library_test {
namespace {

using library::FindRoutine;
using library::Routines;

TEST(LibraryRoutinesTest, OneFirstCopyPerAlgorithmInFieldOrderThenTheVectorRoutines)
{
    const std::vector<std::string> expected = {
        "StrIComp_RTL",           "StrIComp_QVR_Pas_6_a",  "StrIComp_QVR_IA32_10_a", "StrIComp_QVR_IA32_15_a",
        "StrIComp_MEZ_PAS_1_a",   "StrIComp_MEZ_IA32_1_a", "StrIComp_MEZ_IA32_2_a",  "StrIComp_MEZ_IA32_3_a",
        "StrIComp_MEZ_IA32_4_a",  "StrIComp_TAW_Pas_10_a", "StrIComp_TAW_Pas_11_a",  "StrIComp_TAW_Pas_12_a",
        "StrIComp_TAW_Pas_18_a",  "StrIComp_TAW_Pas_19_a", "StrIComp_QVR_IA32_16_a", "StrIComp_QVR_IA32_17_a",
        "StrIComp_QVR_IA32_18_a", "StrIComp_VEC_SSE2_1",   "StrIComp_VEC_AVX2_1",    "StrIComp_VEC_AVX512BW_1",
    };
    std::vector<std::string> names;
    for (const library::Routine& routine : Routines()) {
        names.emplace_back(routine.name);
        const std::string algorithm = routine.algorithm;
        // Two shapes of name pass: the algorithm itself, as for StrIComp_RTL and the vector
        // routines, or the algorithm with "_a" for a routine that has lettered copies.
        EXPECT_TRUE(names.back() == algorithm || names.back() == algorithm + "_a") << names.back();
    }
    EXPECT_EQ(names, expected);
}

TEST(LibraryRoutinesTest, EntryAndAlgorithmNamesFindTheirAlgorithm)
{
    struct Case {
        const char* name;
        std::optional<std::size_t> routine;
    };
    // A lettered copy and the bare algorithm name both lead to the "_a" entry:
    // "StrIComp_QVR_Pas_6_d" gives 1, where the list holds StrIComp_QVR_Pas_6_a, and
    // "StrIComp_QVR_IA32_16" gives 14.
    for (const Case& row : {
             Case{"StrIComp_RTL", 0},
             Case{"StrIComp_QVR_Pas_6_a", 1},
             Case{"StrIComp_QVR_Pas_6_d", 1},
             Case{"StrIComp_QVR_IA32_16", 14},
             Case{"StrIComp_QVR_IA32_18_c", 16},
             Case{"StrIComp_TAW_Pas_19_b", 13},
             Case{"StrIComp_VEC_SSE2_1", 17},
             Case{"StrIComp_VEC_AVX512BW_1", 19},
             Case{"StrIComp_VEC_AVX2", std::nullopt},  // a vector routine has no copies to strip
             Case{"StrIComp", std::nullopt},           // the reference's symbol, not a name the results use
             Case{"strIcomp_rtl", std::nullopt},       // names match exactly
             Case{"StrIComp_QVR_Pas_6_e", std::nullopt}, // no such copy
             Case{"", std::nullopt},
         }) {
        // Comparing optionals keeps index 0, a valid find for StrIComp_RTL, apart from no find at
        // all.
        EXPECT_EQ(FindRoutine(row.name), row.routine) << row.name;
    }
}

// The pairs of the suite's first two tests with the reference's sign: every
// routine of the library orders them alike.
TEST(LibraryRoutinesTest, EveryRoutineOrdersTheShortCasesLikeTheReference)
{
    struct Case {
        const char* first;
        const char* second;
        int sign;
    };
    const Case cases[] = {
        {"", "", 0},    {"", "R", -1},  {"R", "", 1},    {"A", "A", 0},   {"a", "A", 0},
        {"A", "a", 0},  {"AB", "AB", 0}, {"Ab", "AB", 0}, {"Zb", "AB", 1}, {"A", "AB", -1},
        {"Ab", "A", 1}, {"Ab", "", 1},  {"", "A", -1},   {"AB", "Ab", 0},
    };
    // Only the direction of a result counts, so its size is reduced to -1, 0 or 1: 32 becomes 1 -
    // 0 = 1 and -5 becomes 0 - 1 = -1.
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (std::size_t index = 0; index < Routines().size(); ++index) {
        // A routine this processor cannot run would raise SIGILL.
        if (!library::RoutineUsable(index, sysinfo::SystemCpuIdSource()))
            continue;
        const library::Routine& routine = Routines()[index];
        for (const Case& row : cases)
            EXPECT_EQ(sign(routine.function(row.first, row.second)), row.sign)
                << routine.name << " \"" << row.first << "\" / \"" << row.second << "\"";
    }
}

} // namespace
} // namespace library_test
