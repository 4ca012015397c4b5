/*
 * Tests which routine ChooseRoutine picks for a machine tag, a winners table, a forced name and a
 * processor's features, and how ReasonText words the result. A forced name that is known comes
 * first, then the tag's row in the table, then the reference; a routine the processor cannot run
 * is replaced afterwards. The fixture derives tags from recorded processors, so the choices for
 * other machines can be checked on this one. The tests without the fixture use short hand-written
 * rows or the library's own table.
 */
#include "library/RoutineChoice.h"

#include "library/LibraryRoutines.h"
#include "library/SourceTreeWinners.h"
#include "sysinfo/MachineTag.h"
#include "tests/sysinfo/FakeMachine.h"
#include "tests/sysinfo/RecordedProcessors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace library_test {
namespace {

using library::ChooseRoutine;
using library::Choice;
using library::Winner;

// The tag the identification gives a recorded processor, as the library computes it at load.
std::string RecordedTag(const sysinfo_test::RecordedProcessor& processor)
{
    // The recorded leaves stand in for the CPUID instruction. IdentifyProcessor has to fill the
    // record before ClassifyTarget and MachineTag read it.
    sysinfo_test::RecordedCpuId cpuid(processor.leaves);
    sysinfo::CpuRecord record;
    sysinfo::IdentifyProcessor(cpuid, record);
    return sysinfo::MachineTag(record, sysinfo::ClassifyTarget(record));
}

// A winners table with a row for every recorded processor but the Ryzen, each naming another algorithm.
const std::map<std::string, std::size_t> kWinnerOfProcessor = {
    {"Intel Pentium M (Dothan, 6D6)", 14},
    {"Intel Core Duo T2400 (Yonah, 6E8)", 3},
    {"Intel Pentium 4 2.40GHz (Northwood, F27)", 8},
    {"Intel Pentium III 450 (Katmai, 673)", 1},
    {"AMD Athlon 64 X2 3800+ (Manchester, 20FB1)", 13},
    {"AMD Athlon 64 2800+ (ClawHammer, F4A)", 10},
    {"VIA Nano L3050 (Isaiah CNB, 6F8)", 16},
};
// Has to match a recorded processor's name exactly, because the tests look its tag up with at(),
// which throws for an unknown key.
constexpr const char* kProcessorWithoutRow = "AMD Ryzen 7 1800X (Summit Ridge, 800F11)";

class RoutineChoiceTest : public ::testing::Test {
protected:
    RoutineChoiceTest()
    {
        // Each recorded processor gets a tag, but only those listed in kWinnerOfProcessor get a
        // row. The row carries the routine's name, which ChooseRoutine must turn back into the
        // index.
        for (const auto& processor : sysinfo_test::RecordedProcessors()) {
            tags_[processor.name] = RecordedTag(processor);
            if (const auto winner = kWinnerOfProcessor.find(processor.name); winner != kWinnerOfProcessor.end())
                routineNames_.emplace_back(tags_[processor.name], library::Routines()[winner->second].name);
        }
        // The rows are made in a second pass, when routineNames_ has stopped growing, so a row
        // that refers to these strings could not be left dangling by a reallocation.
        for (const auto& [tag, routine] : routineNames_)
            rows_.push_back({tag, routine, true});
    }

    std::map<std::string, std::string> tags_;
    std::vector<std::pair<std::string, std::string>> routineNames_;
    std::vector<Winner> rows_;
};

TEST_F(RoutineChoiceTest, EachRecordedProcessorGetsItsRowAndARowlessOneTheReference)
{
    // A key in kWinnerOfProcessor that matches no recorded processor would add no row, so a
    // misspelling stops the test here.
    ASSERT_EQ(rows_.size(), kWinnerOfProcessor.size());
    for (const auto& [processor, routine] : kWinnerOfProcessor)
        EXPECT_EQ(ChooseRoutine(tags_.at(processor), rows_, nullptr), (Choice{routine, STRICOMP_WINNERS_TABLE}))
            << processor << " tagged " << tags_.at(processor);
    EXPECT_EQ(ChooseRoutine(tags_.at(kProcessorWithoutRow), rows_, nullptr),
              (Choice{library::kReferenceRoutine, STRICOMP_REFERENCE_FALLBACK}));
}

TEST_F(RoutineChoiceTest, ForcedNamesWinAndUnknownOnesAreIgnored)
{
    const std::string dothan = tags_.at("Intel Pentium M (Dothan, 6D6)");
    const std::string ryzen = tags_.at(kProcessorWithoutRow);
    struct Case {
        const std::string& tag;
        const char* forced;
        Choice choice;
    };
    // An unknown name leaves the choice to the table or the reference, but the reason records that
    // it was ignored. An empty name counts as unknown at this level, and only null means that
    // nothing was forced. Forcing the reference reports STRICOMP_FORCED, not a fallback.
    for (const Case& row : {
             Case{dothan, "StrIComp_MEZ_IA32_3_c", {7, STRICOMP_FORCED}},
             Case{dothan, "StrIComp_RTL", {library::kReferenceRoutine, STRICOMP_FORCED}},
             Case{ryzen, "StrIComp_TAW_Pas_12", {11, STRICOMP_FORCED}},
             Case{dothan, "NoSuchRoutine", {14, STRICOMP_UNKNOWN_FORCED_TABLE}},
             Case{dothan, "", {14, STRICOMP_UNKNOWN_FORCED_TABLE}},
             Case{ryzen, "strIcomp_rtl", {library::kReferenceRoutine, STRICOMP_UNKNOWN_FORCED_FALLBACK}},
         }) {
        EXPECT_EQ(ChooseRoutine(row.tag, rows_, row.forced), row.choice) << row.tag << " forced " << row.forced;
    }
}

// The Ryzen's dump with AVX2 (leaf 7) and its state saved, and the Pentium
// III, which has no SSE2: a named routine the processor cannot run gives way
// to the widest one it can, whoever named it.
TEST_F(RoutineChoiceTest, ARoutineTheProcessorCannotRunIsNeverChosen)
{
    sysinfo_test::RecordedCpuId avx2(sysinfo_test::RecordedProcessorNamed(kProcessorWithoutRow).leaves);
    // Sets bit 5 of EBX, the AVX2 flag, and leaves the AVX-512BW flag in the same register clear,
    // so AVX2 is the widest routine left.
    avx2.Set(7, {0, 1U << 5, 0, 0});
    // The three low bits say that the system saves x87, SSE and AVX registers; AVX-512 would need
    // further bits.
    avx2.xcr0 = 0x07;
    sysinfo_test::RecordedCpuId katmai(sysinfo_test::RecordedProcessorNamed("Intel Pentium III 450 (Katmai, 673)").leaves);
    const std::string ryzen = tags_.at(kProcessorWithoutRow);
    const std::vector<Winner> rows = {{ryzen, "StrIComp_VEC_AVX512BW_1", true}};
    // These are positions in Routines(), so they move with the order that LibraryRoutinesTest
    // fixes.
    constexpr std::size_t kSse2 = 17, kAvx2 = 18, kAvx512 = 19;
    struct Case {
        const char* what;
        sysinfo::CpuIdSource& cpuid;
        const char* forced;
        Choice choice;
    };
    // All rows use the Ryzen's tag, even with the Pentium III's features, which shows that
    // usability is judged by the CPUID source and not by the tag. The last two values of a
    // STRICOMP_NOT_USABLE choice are the routine given up and whether the table, rather than a
    // forced name, asked for it. Without SSE2 no vector routine is left, so the reference takes
    // over.
    for (const Case& row : {
             Case{"forced AVX2 where it runs", avx2, "StrIComp_VEC_AVX2_1", {kAvx2, STRICOMP_FORCED}},
             Case{"forced AVX-512BW", avx2, "StrIComp_VEC_AVX512BW_1", {kAvx2, STRICOMP_NOT_USABLE, kAvx512, false}},
             Case{"the table's AVX-512BW", avx2, nullptr, {kAvx2, STRICOMP_NOT_USABLE, kAvx512, true}},
             Case{"forced SSE2 without SSE2", katmai, "StrIComp_VEC_SSE2_1",
                  {library::kReferenceRoutine, STRICOMP_NOT_USABLE, kSse2, false}},
             Case{"a field routine without SSE2", katmai, "StrIComp_TAW_Pas_12", {11, STRICOMP_FORCED}},
         }) {
        EXPECT_EQ(ChooseRoutine(ryzen, rows, row.forced, row.cpuid), row.choice) << row.what;
    }
    // No name is forced here, so the routine named in the text has to come from the index of the
    // one given up.
    EXPECT_EQ(library::ReasonText({kAvx2, STRICOMP_NOT_USABLE, kAvx512, true}, "AMD_64", nullptr),
              "StrIComp_VEC_AVX512BW_1, the winners table's entry for AMD_64, is not usable on this processor; "
              "instead the widest usable vector routine");
    EXPECT_EQ(library::ReasonText({kAvx2, STRICOMP_NOT_USABLE, kAvx512, false}, "AMD_64", "StrIComp_VEC_AVX512BW_1"),
              "StrIComp_VEC_AVX512BW_1, forced by STRICOMP_IMPLEMENTATION, is not usable on this processor; "
              "instead the widest usable vector routine");
}

TEST(RoutineChoiceRowsTest, ARowNamingNoRoutineFallsBackAndTagsMatchExactly)
{
    const Winner rows[] = {{"Dothan", "StrIComp_Gone_a", true}, {"Yonah", "StrIComp_QVR_IA32_15_b", false}};
    EXPECT_EQ(ChooseRoutine("Dothan", rows, nullptr), (Choice{0, STRICOMP_REFERENCE_FALLBACK}));
    // The "_b" copy leads to index 3, the entry of its algorithm, and the false in the row does
    // not keep it from being chosen.
    EXPECT_EQ(ChooseRoutine("Yonah", rows, nullptr), (Choice{3, STRICOMP_WINNERS_TABLE}));
    EXPECT_EQ(ChooseRoutine("yonah", rows, nullptr), (Choice{0, STRICOMP_REFERENCE_FALLBACK}));
    EXPECT_EQ(ChooseRoutine("Yonah", {}, nullptr), (Choice{0, STRICOMP_REFERENCE_FALLBACK}));
}

TEST(RoutineChoiceRowsTest, ReasonsReadAsSentences)
{
    EXPECT_EQ(library::ReasonText({3, STRICOMP_WINNERS_TABLE}, "Yonah", nullptr),
              "the winners table's entry for Yonah");
    EXPECT_EQ(library::ReasonText({0, STRICOMP_REFERENCE_FALLBACK}, "AMD_64", nullptr),
              "the reference: the winners table has no entry for AMD_64");
    EXPECT_EQ(library::ReasonText({5, STRICOMP_FORCED}, "AMD_64", "StrIComp_MEZ_IA32_1_b"),
              "forced by STRICOMP_IMPLEMENTATION");
    // The text has two parts: what became of the forced name, then the reason that would have
    // stood without it.
    EXPECT_EQ(library::ReasonText({0, STRICOMP_UNKNOWN_FORCED_FALLBACK}, "AMD_64", "Fast"),
              "STRICOMP_IMPLEMENTATION=Fast names no routine and is ignored; the reference: the winners table has "
              "no entry for AMD_64");
}

// Every row of the table the library is built with names a routine it holds.
TEST(RoutineChoiceRowsTest, TheSourceTreeTableNamesOnlyHeldRoutines)
{
    // The reason alone is enough to check: a row whose name finds no routine comes back as
    // STRICOMP_REFERENCE_FALLBACK, as the Dothan row above does.
    for (const Winner& row : library::SourceTreeWinners())
        EXPECT_EQ(ChooseRoutine(row.tag, library::SourceTreeWinners(), nullptr).reason, STRICOMP_WINNERS_TABLE)
            << row.tag;
}

} // namespace
} // namespace library_test
