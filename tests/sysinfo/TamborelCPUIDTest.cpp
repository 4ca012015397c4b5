/*
 * Checks how raw CPUID register values become a CpuRecord and how that record becomes a target
 * class. Most tests build a RecordedCpuId, pass it through Identify and compare the record; some
 * also look at the list of queries to see which leaves were read, and in what order. Hand-made
 * register values isolate single rules about signatures, feature flags, cache descriptors and
 * extended leaves, while recorded processors check the rules together. The last test alone
 * identifies the real processor, so it expects only what x86-64 guarantees.
 */
#include "sysinfo/TamborelCPUID.h"

#include "tests/sysinfo/FakeMachine.h"
#include "tests/sysinfo/RecordedProcessors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <ostream>

namespace sysinfo_test {
namespace {

using namespace sysinfo;

// Each register holds four characters of the vendor string, the first in its low byte: 0x47 is the
// "G".
constexpr std::uint32_t kIntelEbx = 0x756E6547; // "Genu"
constexpr std::uint32_t kIntelEdx = 0x49656E69; // "ineI"
constexpr std::uint32_t kIntelEcx = 0x6C65746E; // "ntel"
constexpr std::uint32_t kAmdEbx = 0x68747541;   // "Auth"
constexpr std::uint32_t kAmdEdx = 0x69746E65;   // "enti"
constexpr std::uint32_t kAmdEcx = 0x444D4163;   // "cAMD"

// Adds the features to set, so a larger set can be built on a smaller one, as kSse2Set is on kP6.
CpuFeatureSet Features(std::initializer_list<CpuFeature> features, CpuFeatureSet set = 0)
{
    for (const CpuFeature feature : features)
        set |= FeatureBit(feature);
    return set;
}

// Leaf-1 EDX bits of FPU, TSC, CX8, SEP, CMOV, MMX, FXSR, SSE and SSE2.
constexpr std::uint32_t kP4FeatureBits = (1U << 0) | (1U << 4) | (1U << 8) | (1U << 11) | (1U << 15) | (1U << 23) |
                                         (1U << 24) | (1U << 25) | (1U << 26);

// The vendor registers are taken in the order in which they spell the string, EBX, EDX, ECX,
// whereas a CpuIdResult is filled as EAX, EBX, ECX, EDX; hence the changed order in the calls to
// Set. Extended leaves are not recorded here, so leaf 0x80000000 reads as zero and reports no
// extended range unless a test adds one.
RecordedCpuId Processor(std::uint32_t ebx, std::uint32_t edx, std::uint32_t ecx, std::uint32_t highestLeaf,
                        std::uint32_t signature, std::uint32_t featureEdx, std::uint32_t featureEcx = 0)
{
    RecordedCpuId cpuid;
    cpuid.Set(0, {highestLeaf, ebx, ecx, edx});
    cpuid.Set(1, {signature, 0, featureEcx, featureEdx});
    return cpuid;
}

RecordedCpuId Intel(std::uint32_t signature, std::uint32_t featureEdx, std::uint32_t featureEcx = 0)
{
    return Processor(kIntelEbx, kIntelEdx, kIntelEcx, 1, signature, featureEdx, featureEcx);
}

RecordedCpuId Amd(std::uint32_t signature, std::uint32_t featureEdx, std::uint32_t featureEcx = 0)
{
    return Processor(kAmdEbx, kAmdEdx, kAmdEcx, 1, signature, featureEdx, featureEcx);
}

// Takes the source by reference, so a test can look at its queries afterwards. A source used twice
// keeps adding to the same list.
CpuRecord Identify(CpuIdSource& source)
{
    CpuRecord record;
    record.l2Size = 77; // identification must start from a zeroed record
    IdentifyProcessor(source, record);
    return record;
}

TEST(TamborelCPUIDTest, TablesHoldTheVendorsAndTargetsInIndexOrder)
{
    EXPECT_EQ(kVendorIdentificationTable[8], "UMC UMC UMC ");
    EXPECT_EQ(kVendorIdentificationTable[10], "SiS SiS SiS ");
    // Row 0 is left out of the length check. The others need exactly 12 characters, three
    // registers of four bytes, or a vendor string could never equal them.
    for (std::size_t row = 1; row < kVendorCount; ++row)
        EXPECT_EQ(kVendorIdentificationTable[row].size(), 12U) << row;
    EXPECT_EQ(VendorName(CpuVendor::Centaur), "Centaur (VIA)");
    EXPECT_EQ(VendorName(CpuVendor::NationalSemiconductor), "National Semiconductor");
    EXPECT_EQ(TargetName(0), "RTLReplacement");
    EXPECT_EQ(TargetName(10), "AMD_64X2");
}

// The initializers list the registers as EAX, EBX, ECX, EDX, so the expected text shows that
// VendorString puts EDX before ECX. "GenuineIntex" differs from a table row in its last character
// alone, which rules out a match on a prefix.
TEST(TamborelCPUIDTest, VendorStringIsEbxEdxEcxAndMatchesOnlyWholeRows)
{
    EXPECT_EQ(VendorString({0, kIntelEbx, kIntelEcx, kIntelEdx}), "GenuineIntel");
    EXPECT_EQ(DetectVendor("GenuineIntel"), CpuVendor::Intel);
    EXPECT_EQ(DetectVendor("Geode by NSC"), CpuVendor::NationalSemiconductor);
    EXPECT_EQ(DetectVendor("SiS SiS SiS "), CpuVendor::SiS);
    EXPECT_EQ(DetectVendor("GenuineIntex"), CpuVendor::Unknown);
    EXPECT_EQ(DetectVendor(""), CpuVendor::Unknown);
}

// Signature 0xF29 splits into family 15, model 2 and stepping 9. Its extended fields are zero, so
// the effective model equals the base model. Family 15 with model 2 gives class 7, although SSE2
// alone would give 4.
TEST(TamborelCPUIDTest, NorthwoodSignatureGivesItsFeaturesAndClass)
{
    RecordedCpuId cpuid = Intel(0x00000F29, kP4FeatureBits);
    const CpuRecord record = Identify(cpuid);
    EXPECT_EQ(record.vendor, CpuVendor::Intel);
    EXPECT_EQ(record.signature, 0x00000F29U);
    EXPECT_EQ(record.family, 15);
    EXPECT_EQ(record.model, 2);
    EXPECT_EQ(record.baseModel, 2);
    using enum CpuFeature;
    EXPECT_EQ(record.features, Features({FPU, TSC, CX8, SEP, CMOV, MMX, FXSR, SSE, SSE2}));
    EXPECT_EQ(ClassifyTarget(record), 7);
}

// One signature with its leaf-1 flags and the expected outcome. The family and model are the
// effective ones, after the extended fields have been applied where they count.
struct ClassCase {
    const char* what;
    bool amd;
    std::uint32_t signature;
    std::uint32_t featureEdx;
    std::uint32_t featureEcx;
    unsigned family;
    unsigned model;
    TargetClass target;
};

class ClassificationTest : public ::testing::TestWithParam<ClassCase> {};

// The extended fields count for base family 15: 0x00020F30 has extended model 2 and base model 3,
// giving 2 * 16 + 3 = 35, and 0x00100F40 has extended family 1, giving 15 + 1 = 16. In family 6
// they do not: 0x000106D0 stays at model 13 despite its extended model 1.
TEST_P(ClassificationTest, EffectiveFamilyAndModelChooseTheClass)
{
    const ClassCase& row = GetParam();
    RecordedCpuId cpuid = row.amd ? Amd(row.signature, row.featureEdx, row.featureEcx)
                                  : Intel(row.signature, row.featureEdx, row.featureEcx);
    const CpuRecord record = Identify(cpuid);
    EXPECT_EQ(record.family, row.family);
    EXPECT_EQ(record.model, row.model);
    EXPECT_EQ(ClassifyTarget(record), row.target);
}

// The two bits belong to different registers, SSE2 to EDX and SSE3 to ECX, so they go into
// separate columns of the rows below.
constexpr std::uint32_t kSse2 = 1U << 26;
constexpr std::uint32_t kSse3 = 1U << 0;

// Where no signature rule applies, the class comes from the features: SSE2 gives 4, SSE 3, MMX 2,
// and FPU with CMOV 1. A signature rule wins over them, as AMD family 15 shows by giving 9 without
// any feature. Test names carry the row's position, so a row put in the middle renames those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Signatures, ClassificationTest,
    ::testing::Values(
        ClassCase{"AMD ext model 2, base model 3, SSE3", true, 0x00020F30, kP4FeatureBits, kSse3, 15, 35, 10},
        ClassCase{"same without SSE3", true, 0x00020F30, kP4FeatureBits, 0, 15, 35, 9},
        ClassCase{"AMD family 16 keeps the feature class", true, 0x00100F40, kSse2, 0, 16, 4, 4},
        ClassCase{"AMD family 15 without any feature", true, 0x00000F40, 0, 0, 15, 4, 9},
        ClassCase{"Intel family 6 model 15", false, 0x000006F6, kSse2, 0, 6, 15, 4},
        ClassCase{"family 6 ignores the extended model: Dothan", false, 0x000106D0, 0, 0, 6, 13, 5},
        ClassCase{"Yonah", false, 0x000006E8, kSse2, 0, 6, 14, 6},
        ClassCase{"Presler", false, 0x00000F62, kSse2, 0, 15, 6, 8},
        ClassCase{"Prescott keeps the feature class", false, 0x00000F41, kSse2, 0, 15, 4, 4},
        ClassCase{"FPU and CMOV only", false, 0x00000650, (1U << 0) | (1U << 15), 0, 6, 5, 1},
        ClassCase{"FPU, CMOV and MMX", false, 0x00000650, (1U << 0) | (1U << 15) | (1U << 23), 0, 6, 5, 2},
        ClassCase{"SSE without SSE2", false, 0x00000672, 1U << 25, 0, 6, 7, 3},
        ClassCase{"CMOV without FPU", false, 0x00000650, 1U << 15, 0, 6, 5, 0}),
    [](const ::testing::TestParamInfo<ClassCase>& info) { return "Row" + std::to_string(info.index); });

// The limit for Intel lies between 0x632 and 0x633. With bits 12-15 left out, 0x2617 compares as
// 0x617 and loses SEP, while 0x10632 keeps its extended model bit, lies above the limit and
// retains the flag. AMD keeps SEP even at 0x632.
TEST(TamborelCPUIDTest, SepIsClearedOnlyOnEarlyIntelSignatures)
{
    constexpr std::uint32_t kSepBit = 1U << 11;
    // Bits 12-15 (type and reserved) play no part: 0x1632 is an OverDrive 6.3.2.
    struct Case {
        bool intel;
        std::uint32_t signature;
        bool sep;
    };
    for (const Case& row : {Case{true, 0x632, false}, Case{true, 0x633, true}, Case{false, 0x632, true},
                            Case{true, 0x1632, false}, Case{true, 0x2617, false}, Case{true, 0xC632, false},
                            Case{true, 0x10632, true}, Case{true, 0x00F29, true}}) {
        RecordedCpuId cpuid = row.intel ? Intel(row.signature, kSepBit) : Amd(row.signature, kSepBit);
        EXPECT_EQ(HasFeature(Identify(cpuid).features, CpuFeature::SEP), row.sep) << std::hex << row.signature;
    }
}

TEST(TamborelCPUIDTest, MonitorIsReadOnIntelOnlyAndExtendedFlagsOnEveryVendor)
{
    constexpr std::uint32_t kMonitorBit = 1U << 3;
    constexpr std::uint32_t kExtendedEdx = (1U << 29) | (1U << 22) | (1U << 30) | (1U << 31);
    for (const bool intel : {true, false}) {
        RecordedCpuId cpuid = intel ? Intel(0x6F6, 0, kMonitorBit) : Amd(0x6F6, 0, kMonitorBit);
        // Leaf 0x80000000 reports the highest extended leaf, so it has to name 0x80000001 for the
        // flags there to be read.
        cpuid.Set(0x80000000, {0x80000001, 0, 0, 0});
        cpuid.Set(0x80000001, {0, 0, 0, kExtendedEdx});
        const CpuRecord record = Identify(cpuid);
        using enum CpuFeature;
        EXPECT_EQ(HasFeature(record.features, MONITOR), intel);
        // Masked to the four extended flags, because MONITOR makes the whole set differ between
        // the two vendors.
        EXPECT_EQ(record.features & Features({LongMode, MmxExt, ThreeDNowExt, ThreeDNow}),
                  Features({LongMode, MmxExt, ThreeDNowExt, ThreeDNow}));
    }
}

// The same signature family and model give class 7 for Intel. Without a known vendor the signature
// is passed over and SSE2 decides, giving 4.
TEST(TamborelCPUIDTest, UnknownVendorStillReadsFeaturesButGetsNoVendorClass)
{
    RecordedCpuId cpuid = Processor(0x656E6F4E, 0x656E6F4E, 0x656E6F4E, 1, 0x00000F20, kP4FeatureBits); // "NoneNoneNone"
    const CpuRecord record = Identify(cpuid);
    EXPECT_EQ(record.vendor, CpuVendor::Unknown);
    EXPECT_TRUE(HasFeature(record.features, CpuFeature::SSE2));
    EXPECT_EQ(ClassifyTarget(record), 4);
}

// Leaf 1 is recorded with a signature and features, so an empty record apart from the vendor
// proves that it was not read. The exact list of queries also fixes the order: vendor first, then
// the extended range, which is asked for whatever the highest basic leaf is.
TEST(TamborelCPUIDTest, HighestLeafZeroReadsOnlyTheVendorAndTheExtendedRange)
{
    RecordedCpuId cpuid = Processor(kIntelEbx, kIntelEdx, kIntelEcx, 0, 0x00000F29, kP4FeatureBits);
    const CpuRecord record = Identify(cpuid);
    EXPECT_EQ(record, (CpuRecord{.vendor = CpuVendor::Intel}));
    EXPECT_EQ(cpuid.queries, (std::vector<std::uint32_t>{0, 0x80000000}));
}

// The recorded leaves would identify a processor, yet none may be queried once CPUID is reported
// as not supported. An FPU without CMOV is still class 0, so both rounds expect the same class.
TEST(TamborelCPUIDTest, WithoutCpuIdOnlyTheX87ProbeCounts)
{
    for (const bool fpu : {true, false}) {
        RecordedCpuId cpuid = Intel(0x00000F29, kP4FeatureBits);
        cpuid.cpuIdSupported = false;
        cpuid.fpuPresent = fpu;
        const CpuRecord record = Identify(cpuid);
        EXPECT_EQ(record, (CpuRecord{.features = fpu ? FeatureBit(CpuFeature::FPU) : CpuFeatureSet{0}}));
        EXPECT_TRUE(cpuid.queries.empty());
        EXPECT_EQ(ClassifyTarget(record), 0);
    }
}

// The probe raises SIGILL and identification must survive it. SSE, SSE2 and SSE3 all go, while
// FXSR stays, and the class drops from 4 to 2, the one that MMX earns.
TEST(TamborelCPUIDTest, FaultingXmmProbeClearsTheSseFlags)
{
    RecordedCpuId cpuid = Intel(0x000006F6, kP4FeatureBits, kSse3);
    cpuid.xmmFaults = true;
    const CpuRecord record = Identify(cpuid);
    using enum CpuFeature;
    EXPECT_EQ(record.features, Features({FPU, TSC, CX8, SEP, CMOV, MMX, FXSR}));
    EXPECT_EQ(ClassifyTarget(record), 2);
}

// Leaf 2 would give an L2 of 512 from descriptor 0x43, but the signal comes before its result is
// returned. What leaf 1 gave stays in the record, and leaf 2 as the last query shows that the
// extended range was not tried afterwards.
TEST(TamborelCPUIDTest, AFaultEndsIdentificationSilentlyKeepingWhatWasRead)
{
    RecordedCpuId cpuid = Intel(0x000006F6, kP4FeatureBits);
    cpuid.Set(0, {2, kIntelEbx, kIntelEcx, kIntelEdx});
    cpuid.Set(2, {0x00000001, 0, 0, 0x43});
    cpuid.faultingLeaf = 2;
    const CpuRecord record = Identify(cpuid);
    EXPECT_EQ(record.signature, 0x6F6U);
    EXPECT_EQ(record.model, 15);
    EXPECT_TRUE(HasFeature(record.features, CpuFeature::SSE2));
    EXPECT_EQ(record.l2Size, 0); // the faulting leaf was never decoded
    EXPECT_EQ(cpuid.queries.back(), 2U);
}

// Leaf-2 results with one iteration whose descriptor bytes are given low byte first;
// the low byte of EAX is the iteration count.
CpuRecord DecodeDescriptors(CpuVendor vendor, std::initializer_list<std::uint8_t> bytes)
{
    std::array<std::uint32_t, 4> registers = {1, 0, 0, 0};
    // Position 0 is the iteration count, so descriptors start at 1 and at most 15 fit into the
    // four registers. The first lands in EAX bits 8-15; the fifth, at position 5, lands in EBX
    // bits 8-15.
    std::size_t position = 1;
    for (const std::uint8_t byte : bytes) {
        registers[position / 4] |= std::uint32_t{byte} << (8 * (position % 4));
        ++position;
    }
    // The registers are filled from the table row of the vendor, so that detection arrives at this
    // vendor by itself. The bytes are copied as they lie in memory, which on x86 puts the first
    // character into the low byte.
    const std::string_view id = kVendorIdentificationTable[static_cast<std::size_t>(vendor)];
    std::uint32_t ebx = 0, edx = 0, ecx = 0;
    std::memcpy(&ebx, id.data(), 4);
    std::memcpy(&edx, id.data() + 4, 4);
    std::memcpy(&ecx, id.data() + 8, 4);
    RecordedCpuId cpuid = Processor(ebx, edx, ecx, 2, 0x00000695, 0);
    cpuid.Set(2, {registers[0], registers[1], registers[2], registers[3]});
    return Identify(cpuid);
}

// Descriptor 0x22 sets an L3 of 512 and 0x43 an L2 of 512. A 0x40 after them clears the L3 again;
// a 0x40 ahead of them finds no L2 yet and is ignored, so the L3 stays. The order of the bytes
// therefore matters.
TEST(TamborelCPUIDTest, NoL3DescriptorOnlyCountsAfterAnL2)
{
    const CpuRecord after = DecodeDescriptors(CpuVendor::Intel, {0x22, 0x43, 0x40});
    EXPECT_EQ(after.l3Size, 0);
    EXPECT_EQ(after.l2Size, 512);
    const CpuRecord before = DecodeDescriptors(CpuVendor::Intel, {0x40, 0x22, 0x43});
    EXPECT_EQ(before.l3Size, 512);
    EXPECT_EQ(before.l2Size, 512);
}

TEST(TamborelCPUIDTest, DescriptorsFillEveryCacheAndLaterBytesWin)
{
    // The later 0x72, 0x68 and 0x87 replace the code, data and L2 sizes set by 0x06, 0x0A and
    // 0x41. The bytes 0x00 and 0xFF between them change nothing and do not end the decoding.
    const CpuRecord record = DecodeDescriptors(CpuVendor::Intel, {0x06, 0x0A, 0x41, 0x29, 0x00, 0xFF, 0x72, 0x68, 0x87});
    EXPECT_EQ(record.codeL1Size, 32);
    EXPECT_EQ(record.dataL1Size, 32);
    EXPECT_EQ(record.l2Size, 1024);
    EXPECT_EQ(record.l3Size, 4096);
    // Bytes in EDX's top and EBX's low positions are read too.
    const CpuRecord last = DecodeDescriptors(CpuVendor::Intel, {0, 0, 0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x85});
    EXPECT_EQ(last.dataL1Size, 32);
    EXPECT_EQ(last.l2Size, 2048);
}

// The same byte means different things by vendor: 0x70 sets a code size of 12 for Intel and
// nothing for the other two, while 0x80 sets both L1 sizes to 8 for Cyrix and nothing for Intel.
TEST(TamborelCPUIDTest, CyrixAndNationalReadDescriptors70And80TheirOwnWay)
{
    EXPECT_EQ(DecodeDescriptors(CpuVendor::Intel, {0x70}).codeL1Size, 12);
    EXPECT_EQ(DecodeDescriptors(CpuVendor::Cyrix, {0x70}).codeL1Size, 0);
    EXPECT_EQ(DecodeDescriptors(CpuVendor::NationalSemiconductor, {0x70}).codeL1Size, 0);
    const CpuRecord cyrix = DecodeDescriptors(CpuVendor::Cyrix, {0x80});
    EXPECT_EQ(cyrix.codeL1Size, 8);
    EXPECT_EQ(cyrix.dataL1Size, 8);
    const CpuRecord intel = DecodeDescriptors(CpuVendor::Intel, {0x80});
    EXPECT_EQ(intel.codeL1Size, 0);
    EXPECT_EQ(intel.dataL1Size, 0);
}

// The low byte of EAX is the count and the byte above it a descriptor: 0x4303 asks for three
// queries in all, the first included, and 0x43 gives 512. With 0x4300 the one query that reads the
// count still happens, but its descriptor is not decoded.
TEST(TamborelCPUIDTest, IterationCountQueriesLeafTwoThatOftenAndZeroDecodesNothing)
{
    RecordedCpuId cpuid = Intel(0x6F6, 0);
    cpuid.Set(0, {2, kIntelEbx, kIntelEcx, kIntelEdx});
    cpuid.Set(2, {0x00004303, 0, 0, 0});
    EXPECT_EQ(Identify(cpuid).l2Size, 512);
    EXPECT_EQ(std::count(cpuid.queries.begin(), cpuid.queries.end(), 2U), 3);

    cpuid.Set(2, {0x00004300, 0, 0, 0});
    // Emptied so that the count below covers the second identification alone.
    cpuid.queries.clear();
    EXPECT_EQ(Identify(cpuid).l2Size, 0);
    EXPECT_EQ(std::count(cpuid.queries.begin(), cpuid.queries.end(), 2U), 1);
}

// With 0x80000005 as the highest extended leaf neither cache leaf is used, not even the one
// reported, and the descriptor's 512 stays. Once 0x80000006 is reported, the L2 becomes 0x0400 =
// 1024 from ECX bits 16-31, and the top bytes of leaf 0x80000005 give data 0x40 = 64 from ECX and
// code 0x20 = 32 from EDX.
TEST(TamborelCPUIDTest, ExtendedCacheLeavesOverrideDescriptorsOnlyWhenReported)
{
    RecordedCpuId cpuid = Amd(0x00000F4A, 0);
    cpuid.Set(0, {2, kAmdEbx, kAmdEcx, kAmdEdx});
    cpuid.Set(2, {0x00004301, 0, 0, 0}); // L2 512 from a descriptor
    cpuid.Set(0x80000005, {0, 0, 0x40000000, 0x20000000});
    cpuid.Set(0x80000006, {0, 0, 0x04008140, 0});
    cpuid.Set(0x80000000, {0x80000005, 0, 0, 0});
    EXPECT_EQ(Identify(cpuid).l2Size, 512);
    EXPECT_EQ(Identify(cpuid).codeL1Size, 0);

    cpuid.Set(0x80000000, {0x80000006, 0, 0, 0});
    const CpuRecord record = Identify(cpuid);
    EXPECT_EQ(record.l2Size, 1024);
    EXPECT_EQ(record.codeL1Size, 32);
    EXPECT_EQ(record.dataL1Size, 64);
}

// Each row reads the same ECX, 0x12340000: bits 16-31 give 0x1234 and bits 24-31 give 0x12, so the
// result tells which field was taken. AMD 0x630 takes neither and gets a fixed 64. The highest
// basic leaf is 1, so no descriptor can supply a size, and Intel's code L1 of 0 shows that the
// extended L1 leaf was passed over.
TEST(TamborelCPUIDTest, L2RulesOfTheExtendedLeaf)
{
    struct Case {
        const char* what;
        std::uint32_t ebx, edx, ecx;
        std::uint32_t signature;
        std::uint16_t l2;
        std::uint16_t codeL1;
    };
    const std::uint32_t viaEbx = 0x746E6543, viaEdx = 0x48727561, viaEcx = 0x736C7561; // "CentaurHauls"
    for (const Case& row : {
             Case{"AMD 630 is 64 KB", kAmdEbx, kAmdEdx, kAmdEcx, 0x00000630, 64, 0x11},
             Case{"AMD 631 reads bits 16-31", kAmdEbx, kAmdEdx, kAmdEcx, 0x00000631, 0x1234, 0x11},
             Case{"VIA family 6 model 7 reads bits 24-31", viaEbx, viaEdx, viaEcx, 0x00000670, 0x12, 0x11},
             Case{"VIA family 6 model 9 reads bits 16-31", viaEbx, viaEdx, viaEcx, 0x00000690, 0x1234, 0x11},
             Case{"Intel keeps its L1 but takes the L2", kIntelEbx, kIntelEdx, kIntelEcx, 0x000006F0, 0x1234, 0},
         }) {
        RecordedCpuId cpuid = Processor(row.ebx, row.edx, row.ecx, 1, row.signature, 0);
        cpuid.Set(0x80000000, {0x80000006, 0, 0, 0});
        cpuid.Set(0x80000005, {0, 0, 0x22000000, 0x11000000});
        cpuid.Set(0x80000006, {0, 0, 0x12340000, 0});
        const CpuRecord record = Identify(cpuid);
        EXPECT_EQ(record.l2Size, row.l2) << row.what;
        EXPECT_EQ(record.codeL1Size, row.codeL1) << row.what;
    }
}

struct DumpCase {
    const char* processor;
    CpuRecord record;
    TargetClass target;
};

// GoogleTest finds this overload through the namespace of DumpCase and prints the processor's name
// in place of the raw bytes of the row.
void PrintTo(const DumpCase& row, std::ostream* out)
{
    *out << row.processor;
}

class RecordedProcessorTest : public ::testing::TestWithParam<DumpCase> {};

TEST_P(RecordedProcessorTest, DecodesTheRecordAndClass)
{
    const DumpCase& row = GetParam();
    RecordedCpuId cpuid(RecordedProcessorNamed(row.processor).leaves);
    const CpuRecord record = Identify(cpuid);
    // Compared field by field, so a failure names the field that differs.
    EXPECT_EQ(record.vendor, row.record.vendor);
    EXPECT_EQ(record.signature, row.record.signature);
    EXPECT_EQ(record.family, row.record.family);
    EXPECT_EQ(record.model, row.record.model);
    EXPECT_EQ(record.baseModel, row.record.baseModel);
    EXPECT_EQ(record.codeL1Size, row.record.codeL1Size);
    EXPECT_EQ(record.dataL1Size, row.record.dataL1Size);
    EXPECT_EQ(record.l2Size, row.record.l2Size);
    EXPECT_EQ(record.l3Size, row.record.l3Size);
    EXPECT_EQ(record.features, row.record.features) << std::hex << record.features;
    EXPECT_EQ(ClassifyTarget(record), row.target);
}

// Identification inside a host reads the same record and never runs the XMM
// probe: a probe that would raise SIGILL, with no guard, would end the test.
TEST_P(RecordedProcessorTest, InAHostTheSameRecordWithoutTheProbe)
{
    const RecordedProcessor& processor = RecordedProcessorNamed(GetParam().processor);
    RecordedCpuId guarded(processor.leaves);
    RecordedCpuId unguarded(processor.leaves);
    unguarded.xmmFaults = true;
    CpuRecord record;
    // A leftover size, as in Identify, so that this entry point too must clear the record first.
    record.l2Size = 77;
    IdentifyProcessorInHost(unguarded, record);
    EXPECT_EQ(record, Identify(guarded));
    // Equal lists mean the same leaves in the same order, not merely the same result.
    EXPECT_EQ(unguarded.queries, guarded.queries);
}

using enum CpuFeature;
// Each set builds on the one before it. They are initialized in the order of definition, so that
// order must be kept.
const CpuFeatureSet kP6 = Features({FPU, TSC, CX8, SEP, CMOV, MMX, FXSR, SSE});
const CpuFeatureSet kSse2Set = Features({SSE2}, kP6);
const CpuFeatureSet kK8 = Features({LongMode, MmxExt, ThreeDNowExt, ThreeDNow}, kSse2Set);

// The sizes run code L1, data L1, L2, L3. Signature 0x20FB1 gives model 2 * 16 + 11 = 43 beside
// its base model 11, and 0x800F11 gives family 15 + 8 = 23. The two Athlon 64 rows differ in SSE3,
// which separates class 10 from 9. The Ryzen and Nano rows match no signature rule and fall back
// to SSE2's class 4.
INSTANTIATE_TEST_SUITE_P(
    Dumps, RecordedProcessorTest,
    ::testing::Values(
        // Leaf 2: 7D (L2 2048), 30 (code 32), 2C (data 32).
        DumpCase{"Intel Pentium M (Dothan, 6D6)", {CpuVendor::Intel, 0x6D6, 6, 13, 13, 32, 32, 2048, 0, kSse2Set}, 5},
        DumpCase{"Intel Core Duo T2400 (Yonah, 6E8)",
                 {CpuVendor::Intel, 0x6E8, 6, 14, 14, 32, 32, 2048, 0, Features({SSE3, MONITOR}, kSse2Set)}, 6},
        // Leaf 2: 66 (data 8), 40 before any L2 (ignored), 70 (trace 12), 7B (L2 512).
        DumpCase{"Intel Pentium 4 2.40GHz (Northwood, F27)",
                 {CpuVendor::Intel, 0xF27, 15, 2, 2, 12, 8, 512, 0, kSse2Set}, 7},
        DumpCase{"Intel Pentium III 450 (Katmai, 673)", {CpuVendor::Intel, 0x673, 6, 7, 7, 16, 16, 512, 0, kP6}, 3},
        DumpCase{"AMD Athlon 64 X2 3800+ (Manchester, 20FB1)",
                 {CpuVendor::AMD, 0x20FB1, 15, 43, 11, 64, 64, 512, 0, Features({SSE3}, kK8)}, 10},
        DumpCase{"AMD Athlon 64 2800+ (ClawHammer, F4A)", {CpuVendor::AMD, 0xF4A, 15, 4, 4, 64, 64, 512, 0, kK8}, 9},
        DumpCase{"AMD Ryzen 7 1800X (Summit Ridge, 800F11)",
                 {CpuVendor::AMD, 0x800F11, 23, 1, 1, 64, 32, 512, 0,
                  Features({SSE3, CX16, LongMode, MmxExt}, kSse2Set)},
                 4},
        DumpCase{"VIA Nano L3050 (Isaiah CNB, 6F8)",
                 {CpuVendor::Centaur, 0x6F8, 6, 15, 15, 64, 64, 1024, 0,
                  Features({SSE3, CX16, LongMode}, kSse2Set)},
                 4}),
    [](const ::testing::TestParamInfo<DumpCase>& info) { return ProcessorTestName(info.param.processor); });

// Runs on whatever processor executes the tests, so the signature and the class are compared with
// a fresh query and a fresh classification, not with fixed numbers. Initialization has to come
// first, as it fills the record read here.
TEST(TamborelCPUIDTest, InitialisationIdentifiesThisProcessor)
{
    InitializeTamborelCPUID();
    // Every x86-64 processor has CPUID, the x87 unit, TSC, CMOV and SSE2.
    const CpuRecord& record = ProcessorRecord();
    EXPECT_TRUE(CpuIdSupported());
    EXPECT_TRUE(FpuPresent());
    EXPECT_TRUE(HasFeature(record.features, CpuFeature::SSE2));
    EXPECT_TRUE(HasFeature(record.features, CpuFeature::LongMode));
    EXPECT_EQ(record.signature, QueryCpuId(1).eax);
    EXPECT_EQ(ProcessorTargetClass(), ClassifyTarget(record));
}

} // namespace
} // namespace sysinfo_test
