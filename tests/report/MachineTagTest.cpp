/*
 * Follows a processor record to its machine tag, and the tag into result file names and back out
 * of them; the window caption is composed here too. A tag is either the plain name of a known
 * processor, such as Yonah, or a feature class followed by vendor, family and model. The tests
 * pass records, recorded CPUID data or texts as arguments, except the last one, which uses the
 * machine it runs on.
 */
#include "report/ResultFileNames.h"
#include "sysinfo/MachineTag.h"
#include "report/WindowCaption.h"

#include "sysinfo/CompilerTexts.h"
#include "sysinfo/InstructionSetText.h"
#include "tests/sysinfo/FakeMachine.h"
#include "tests/sysinfo/RecordedProcessors.h"

#include <gtest/gtest.h>

namespace report_test {
namespace {

using namespace report;

using sysinfo::CpuRecord;
using sysinfo::CpuVendor;
using sysinfo::MachineTag;

TEST(MachineTagTest, FeatureClassesAddVendorFamilyAndModel)
{
    struct Case {
        CpuRecord record;
        sysinfo::TargetClass target;
        const char* tag;
    };
    // Classes 0, 2 and 4 stand for a set of features and not for a processor, so vendor, family
    // and model are added. Classes 6 and 10 name a processor, and the tag stops there. The numbers
    // are decimal: family 15, model 4 gives _F15_M4.
    for (const Case& row : {
             Case{{.vendor = CpuVendor::Intel, .family = 6, .model = 5}, 2, "Blended_MMX_Intel_F6_M5"},
             Case{{.vendor = CpuVendor::Intel, .family = 15, .model = 4}, 4, "Blended_SSE2_Intel_F15_M4"},
             Case{{.vendor = CpuVendor::Unknown, .family = 15, .model = 4}, 0, "RTLReplacement_Unknown_F15_M4"},
             Case{{.vendor = CpuVendor::Centaur, .family = 6, .model = 15}, 4, "Blended_SSE2_Centaur (VIA)_F6_M15"},
             Case{{.vendor = CpuVendor::Intel, .family = 6, .model = 14}, 6, "Yonah"},
             Case{{.vendor = CpuVendor::AMD, .family = 15, .model = 35}, 10, "AMD_64X2"},
         }) {
        EXPECT_EQ(MachineTag(row.record, row.target), row.tag);
    }
}

TEST(MachineTagTest, RecordedProcessorsGetTheirTags)
{
    // Keyed by the names of the recorded processors. Family and model come out in decimal with the
    // extended family added: signature 800F11 has family F and extended family 8, 15 + 8 = 23,
    // hence F23 and M1.
    const std::map<std::string, std::string> tags = {
        {"Intel Pentium M (Dothan, 6D6)", "Dothan"},
        {"Intel Core Duo T2400 (Yonah, 6E8)", "Yonah"},
        {"Intel Pentium 4 2.40GHz (Northwood, F27)", "Northwood"},
        {"Intel Pentium III 450 (Katmai, 673)", "Blended_SSE_Intel_F6_M7"},
        {"AMD Athlon 64 X2 3800+ (Manchester, 20FB1)", "AMD_64X2"},
        {"AMD Athlon 64 2800+ (ClawHammer, F4A)", "AMD_64"},
        {"AMD Ryzen 7 1800X (Summit Ridge, 800F11)", "Blended_SSE2_AMD_F23_M1"},
        {"VIA Nano L3050 (Isaiah CNB, 6F8)", "Blended_SSE2_Centaur (VIA)_F6_M15"},
    };
    // A recording added without its tag fails here; one that was renamed makes tags.at throw
    // below.
    ASSERT_EQ(tags.size(), sysinfo_test::RecordedProcessors().size());
    for (const auto& processor : sysinfo_test::RecordedProcessors()) {
        sysinfo_test::RecordedCpuId cpuid(processor.leaves);
        // A new record for each processor, so nothing carries over from the previous one. It has
        // to be filled by IdentifyProcessor before ClassifyTarget can read it.
        CpuRecord record;
        sysinfo::IdentifyProcessor(cpuid, record);
        EXPECT_EQ(MachineTag(record, sysinfo::ClassifyTarget(record)), tags.at(processor.name));
    }
}

TEST(MachineTagTest, FileNamesCarryVersionAndTag)
{
    EXPECT_EQ(ComposeResultFileNames("1.3.1", "Dothan"),
              (ResultFileNames{"StrIComp_1.3.1_Validation_Dothan.txt", "StrIComp_1.3.1_Benchmark_Dothan.txt",
                               "StrIComp_1.3.1_Results_Dothan.txt"}));
    // The spaces and parentheses of the vendor's name go into the file name unchanged.
    EXPECT_EQ(ComposeResultFileNames("0.0.0", "Blended_SSE2_Centaur (VIA)_F6_M15").benchmark,
              "StrIComp_0.0.0_Benchmark_Blended_SSE2_Centaur (VIA)_F6_M15.txt");
}

TEST(MachineTagTest, ResultFileNamesReadBack)
{
    // The parts are the version, whether it is a benchmark file, and the tag. The first kind word
    // after the version decides, so Benchmark_Validation_X is a benchmark with the tag
    // Validation_X. A Results file, an empty version or tag, a version with an underscore and a
    // different letter case are all refused.
    const struct {
        const char* name;
        std::optional<ResultFileNameParts> parts;
    } cases[] = {
        {"StrIComp_1.3.1_Validation_Dothan.txt", ResultFileNameParts{"1.3.1", false, "Dothan"}},
        {"StrIComp_1.3.1_Benchmark_Blended_SSE2_Centaur (VIA)_F6_M15.txt",
         ResultFileNameParts{"1.3.1", true, "Blended_SSE2_Centaur (VIA)_F6_M15"}},
        {"StrIComp_0.0.0_Benchmark_Validation_X.txt", ResultFileNameParts{"0.0.0", true, "Validation_X"}},
        {"StrIComp_1.3.1_Results_Dothan.txt", std::nullopt},
        {"StrIComp_1.3.1_Benchmark_.txt", std::nullopt},
        {"StrIComp__Benchmark_Dothan.txt", std::nullopt},
        {"StrIComp_1.3.1_Benchmark_Dothan.TXT", std::nullopt},
        {"strIComp_1.3.1_Benchmark_Dothan.txt", std::nullopt},
        {"StrIComp_1_3_Benchmark_Dothan.txt", std::nullopt},
        {"results.txt", std::nullopt},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ReadResultFileName(row.name), row.parts) << row.name;
    const ResultFileNames names = ComposeResultFileNames("1.3.1", "AMD_64X2");
    // Composing and reading must be inverse to each other, also for a tag that contains the
    // separator itself, as AMD_64X2 does.
    EXPECT_EQ(ReadResultFileName(names.benchmark)->machineTag, "AMD_64X2");
    EXPECT_EQ(ReadResultFileName(names.validation)->machineTag, "AMD_64X2");
}

TEST(MachineTagTest, CaptionAppendsCompilerAndMachine)
{
    // Three spaces set the compiler part off from the title, while a single one precedes the
    // machine part.
    EXPECT_EQ(ComposeCaption("StrIComp Benchmark & Validation Tool for Tamborel Version 1.3.1", "GCC12.2.0",
                             "R- Q- O+", "Dothan", "Intel MMX SSE SSE2"),
              "StrIComp Benchmark & Validation Tool for Tamborel Version 1.3.1   (GCC12.2.0 with R- Q- O+) "
              "(Dothan : Intel MMX SSE SSE2)");
}

TEST(MachineTagTest, ProcessTextsComposeFromThisMachine)
{
    // Comes before the calls without arguments, which describe the machine of this process instead
    // of a record passed in.
    sysinfo::InitializeTamborelCPUID();
    const std::string tag = MachineTag();
    // The version is written out here, so it has to change together with the program's.
    EXPECT_EQ(ComposeResultFileNames(), ComposeResultFileNames("1.3.1", tag));
    // The machine part of the caption is the bare target name, not the machine tag with its
    // vendor, family and model.
    EXPECT_EQ(ComposeCaption("Tool"),
              ComposeCaption("Tool", sysinfo::CompilerIdentifier(), sysinfo::CompilerSettingsText(),
                             sysinfo::TargetName(sysinfo::ProcessorTargetClass()), sysinfo::InstructionSetText()));
}

} // namespace
} // namespace report_test
