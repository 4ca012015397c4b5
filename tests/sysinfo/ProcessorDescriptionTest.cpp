#include "sysinfo/ProcessorDescription.h"

#include "sysinfo/ClockRate.h"
#include "sysinfo/LegacyProcessorName.h"
#include "sysinfo/ProcessorCounts.h"
#include "tests/sysinfo/FakeMachine.h"
#include "tests/sysinfo/RecordedProcessors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <system_error>

namespace sysinfo_test {
namespace {

using namespace sysinfo;

// Rate 1600 MHz: the fake counter runs at 1000 counts per second, the
// time-stamp counter 1,600,000 cycles per count.
constexpr std::uint64_t kCyclesPerCount = 1'600'000;

struct FakeMachine {
    explicit FakeMachine(std::map<std::uint32_t, CpuIdResult> leaves, unsigned processors = 1, char separator = '.')
        : cpuid(std::move(leaves)), timeStamps(counter, kCyclesPerCount), threads(processors, cpuid), locale(separator)
    {
    }

    std::string Describe() { return ProcessorDescription({cpuid, counter, timeStamps, threads, locale, clock}); }

    RecordedCpuId cpuid;
    SteppingCounter counter;
    LinkedTimeStamps timeStamps;
    InlineThreads threads;
    FixedLocale locale;
    ClockRateCache clock;
};

void SetBrand(RecordedCpuId& cpuid, const char* brand)
{
    std::array<char, 48> bytes{};
    std::memcpy(bytes.data(), brand, std::min(std::strlen(brand), bytes.size()));
    for (std::uint32_t part = 0; part < 3; ++part) {
        std::array<std::uint32_t, 4> registers{};
        std::memcpy(registers.data(), bytes.data() + 16 * part, 16);
        cpuid.Set(0x80000002 + part, {registers[0], registers[1], registers[2], registers[3]});
    }
}

constexpr CpuIdResult kIntelLeaf0(std::uint32_t highestLeaf)
{
    return {highestLeaf, 0x756E6547, 0x6C65746E, 0x49656E69};
}

constexpr CpuIdResult kAmdLeaf0{1, 0x68747541, 0x444D4163, 0x69746E65};
constexpr std::uint32_t kHyperThreading = 1U << 28;

TEST(ClockRateTest, CountsTimeStampsOverAQuarterSecondAfterHalfASecond)
{
    SteppingCounter counter;
    LinkedTimeStamps timeStamps(counter, kCyclesPerCount);
    ClockRateCache cache;
    EXPECT_DOUBLE_EQ(MeasureClockRate(counter, timeStamps, cache), 1.6e9);
    // 1 + 500 readings to settle, 1 + 250 to measure at 1000 counts per second.
    EXPECT_EQ(counter.readings, 752);
    EXPECT_TRUE(cache.measured);

    EXPECT_DOUBLE_EQ(MeasureClockRate(counter, timeStamps, cache), 1.6e9);
    EXPECT_EQ(counter.readings, 752) << "a cached rate takes no readings";
}

TEST(ClockRateTest, AFailingCounterRaisesTheSystemErrorAndLeavesTheCacheEmpty)
{
    for (const long failing : {1L, 300L, 600L}) {
        SteppingCounter counter;
        counter.failAtReading = failing;
        LinkedTimeStamps timeStamps(counter, kCyclesPerCount);
        ClockRateCache cache;
        try {
            MeasureClockRate(counter, timeStamps, cache);
            ADD_FAILURE() << "no error at reading " << failing;
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code().value(), EPERM);
            EXPECT_STREQ(error.what(), std::strerror(EPERM));
        }
        EXPECT_FALSE(cache.measured);
        counter.failAtReading = -1;
        EXPECT_DOUBLE_EQ(MeasureClockRate(counter, timeStamps, cache), 1.6e9) << "the next call measures again";
    }
    SteppingCounter counter;
    counter.failFrequency = true;
    LinkedTimeStamps timeStamps(counter, kCyclesPerCount);
    ClockRateCache cache;
    EXPECT_THROW(MeasureClockRate(counter, timeStamps, cache), std::system_error);
}

TEST(ProcessorDescriptionTest, BrandStringWithLeadingBlanksAndTwoSiblings)
{
    FakeMachine machine({{0, kIntelLeaf0(2)},
                         {1, {0x00000F29, 0x00020000, 0, kHyperThreading}},
                         {0x80000000, {0x80000004, 0, 0, 0}}},
                        2);
    SetBrand(machine.cpuid, "   \x01 Intel(R) Pentium(R) 4 CPU 2.80GHz");
    machine.cpuid.apicIds = {0, 1};
    EXPECT_EQ(machine.Describe(), "Intel(R) Pentium(R) 4 CPU 2.80GHz (GenuineIntel, type 0, family 00F, model 02, "
                                  "stepping 9), 1600.0 MHz, 2 logical CPUs, 1 physical CPUs");

    machine.cpuid.apicIds = {0, 2};
    EXPECT_EQ(machine.Describe(), "Intel(R) Pentium(R) 4 CPU 2.80GHz (GenuineIntel, type 0, family 00F, model 02, "
                                  "stepping 9), 1600.0 MHz, 2 physical CPUs");
    EXPECT_EQ(machine.counter.readings, 752) << "the rate is measured once";
}

TEST(ProcessorDescriptionTest, FamilyFifteenShowsExtendedFamilyAndModelInHex)
{
    FakeMachine machine({{0, kAmdLeaf0}, {1, {0x00123F4A, 0, 0, 0}}}, 1, ',');
    EXPECT_EQ(machine.Describe(), "AuthenticAMD, type 3, family 01F, model 24, stepping A, 1600,0 MHz");
}

TEST(ProcessorDescriptionTest, LegacyNameStandsInForAMissingBrandString)
{
    struct Case {
        CpuIdResult leaf0;
        std::uint32_t signature;
        const char* text;
    };
    for (const Case& row : {
             Case{kIntelLeaf0(1), 0x00000672,
                  "Intel Pentium III [Katmai] (GenuineIntel, type 0, family 6, model 7, stepping 2), 1600.0 MHz"},
             Case{kIntelLeaf0(1), 0x000016A0,
                  "Intel Pentium III Xeon (GenuineIntel, type 1, family 6, model A, stepping 0), 1600.0 MHz"},
             Case{kIntelLeaf0(1), 0x00000680,
                  "Intel Pentium III [Coppermine] (GenuineIntel, type 0, family 6, model 8, stepping 0), 1600.0 MHz"},
             Case{{1, 0x69727943, 0x64616574, 0x736E4978}, 0x00000520, // "CyrixInstead"
                  "CyrixInstead, type 0, family 5, model 2, stepping 0, 1600.0 MHz"},
             Case{kIntelLeaf0(1), 0x000006C0, "GenuineIntel, type 0, family 6, model C, stepping 0, 1600.0 MHz"},
             Case{kIntelLeaf0(0), 0x00000672, ", 1600.0 MHz"},
         }) {
        FakeMachine machine({{0, row.leaf0}, {1, {row.signature, 0, 0, 0}}, {0x80000000, {0x80000003, 0, 0, 0}}});
        EXPECT_EQ(machine.Describe(), row.text);
    }
}

TEST(LegacyProcessorNameTest, TableIsChosenByVendorStringAndDisplayedFamily)
{
    EXPECT_EQ(LegacyProcessorName("GenuineIntel", 15, 2), "Pentium 4 [Northwood]");
    EXPECT_EQ(LegacyProcessorName("GenuineIntel", 4, 1), "Intel 486 DX");
    EXPECT_EQ(LegacyProcessorName("GenuineIntel", 4, 6), "");
    EXPECT_EQ(LegacyProcessorName("AuthenticAMD", 15, 5), "AMD Athlon 64 FX / Opteron");
    EXPECT_EQ(LegacyProcessorName("AuthenticAMD", 5, 13), "AMD K6-2+ / K6-III+");
    EXPECT_EQ(LegacyProcessorName("AuthenticAMD", 31, 4), "") << "extended family 1 is displayed as 31";
    EXPECT_EQ(LegacyProcessorName("CentaurHauls", 6, 7), "");
}

TEST(ProcessorCountsTest, AmdCoresFromLeaf80000008WithoutSiblingTest)
{
    FakeMachine machine({{0, kAmdLeaf0},
                         {1, {0x00020FB1, 0x00020800, 0, kHyperThreading}},
                         {0x80000000, {0x80000008, 0, 0, 0}},
                         {0x80000008, {0, 0, 0x00000001, 0}}},
                        2);
    SetBrand(machine.cpuid, "AMD");
    EXPECT_EQ(CountProcessorsAmd(machine.cpuid, machine.threads), (ProcessorCounts{2, 1, 2}));
    EXPECT_TRUE(machine.threads.started.empty());
    EXPECT_EQ(machine.Describe(),
              "AMD (AuthenticAMD, type 0, family 00F, model 2B, stepping 1), 1600.0 MHz, 2 CPU cores, 1 physical CPUs");
}

TEST(ProcessorCountsTest, AmdPackageWithFewerThreadsThanCoresCountsOneThreadPerCore)
{
    FakeMachine machine({{0, kAmdLeaf0},
                         {1, {0x00020FB1, 0x00010800, 0, kHyperThreading}},
                         {0x80000000, {0x80000008, 0, 0, 0}},
                         {0x80000008, {0, 0, 0x00000003, 0}}},
                        4);
    SetBrand(machine.cpuid, "AMD");
    EXPECT_EQ(CountProcessorsAmd(machine.cpuid, machine.threads), (ProcessorCounts{4, 1, 4}));
    EXPECT_EQ(machine.Describe(),
              "AMD (AuthenticAMD, type 0, family 00F, model 2B, stepping 1), 1600.0 MHz, 4 CPU cores, 1 physical CPUs");
}

TEST(ProcessorCountsTest, AmdStopsAtEachMissingPiece)
{
    struct Case {
        std::uint32_t highestLeaf, leaf1Ebx, leaf1Edx, highestExtended;
    };
    for (const Case& row : {Case{0, 0x00020000, kHyperThreading, 0x80000008}, Case{1, 0x00020000, 0, 0x80000008},
                            Case{1, 0, kHyperThreading, 0x80000008}, Case{1, 0x00020000, kHyperThreading, 0x80000007}}) {
        RecordedCpuId cpuid({{0, {row.highestLeaf, 0, 0, 0}},
                             {1, {0, row.leaf1Ebx, 0, row.leaf1Edx}},
                             {0x80000000, {row.highestExtended, 0, 0, 0}},
                             {0x80000008, {0, 0, 0x00000001, 0}}});
        InlineThreads threads(2, cpuid);
        EXPECT_EQ(CountProcessorsAmd(cpuid, threads), (ProcessorCounts{2, 1, 1}));
    }
}

TEST(ProcessorCountsTest, OtherProcessorsSplitThePackageCountByLeafFourCores)
{
    // Yonah: two logical processors per package, leaf 4 reports two cores.
    RecordedCpuId yonah(RecordedProcessorNamed("Intel Core Duo T2400 (Yonah, 6E8)").leaves);
    InlineThreads threads(2, yonah);
    EXPECT_EQ(CountProcessorsOther(yonah, threads), (ProcessorCounts{2, 1, 2}));
    EXPECT_TRUE(threads.started.empty());

    // Two threads on each of two cores, confirmed by an odd APIC id.
    RecordedCpuId smt({{0, kIntelLeaf0(4)}, {1, {0x106A5, 0x00040000, 0, kHyperThreading}}, {4, {0x04000000, 0, 0, 0}}});
    smt.apicIds = {0, 1, 2, 3};
    InlineThreads smtThreads(4, smt);
    EXPECT_EQ(CountProcessorsOther(smt, smtThreads), (ProcessorCounts{4, 2, 2}));
    EXPECT_EQ(smtThreads.started.size(), 4U);

    // Below leaf 4 the whole package count is threads; a zero count is one thread.
    for (const auto& [ebx, threadsPerCore] : {std::pair{0x00020000U, 2U}, std::pair{0U, 1U}}) {
        RecordedCpuId p4({{0, kIntelLeaf0(2)}, {1, {0xF29, ebx, 0, kHyperThreading}}});
        p4.apicIds = {0, 1};
        InlineThreads p4Threads(2, p4);
        EXPECT_EQ(CountProcessorsOther(p4, p4Threads), (ProcessorCounts{2, threadsPerCore, 1}));
    }
}

TEST(ProcessorDescriptionTest, OneProcessorPrintsNoCounts)
{
    FakeMachine machine({{0, kIntelLeaf0(1)}, {1, {0x00000F29, 0x00020000, 0, kHyperThreading}}}, 1);
    machine.cpuid.apicIds = {1};
    EXPECT_EQ(machine.Describe(), "Pentium 4 [Northwood] (GenuineIntel, type 0, family 00F, model 02, stepping 9), "
                                  "1600.0 MHz");
}

struct DescriptionCase {
    const char* processor;
    unsigned processors;
    const char* text;
};

void PrintTo(const DescriptionCase& row, std::ostream* out)
{
    *out << row.processor;
}

class RecordedDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(RecordedDescriptionTest, DescribesTheRecordedProcessor)
{
    const DescriptionCase& row = GetParam();
    FakeMachine machine(RecordedProcessorNamed(row.processor).leaves, row.processors);
    EXPECT_EQ(machine.Describe(), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Dumps, RecordedDescriptionTest,
    ::testing::Values(
        DescriptionCase{"Intel Pentium M (Dothan, 6D6)", 1,
                        "Intel(R) Pentium(R) M processor 1.60GHz (GenuineIntel, type 0, family 6, model D, "
                        "stepping 6), 1600.0 MHz"},
        DescriptionCase{"Intel Core Duo T2400 (Yonah, 6E8)", 2,
                        "Genuine Intel(R) CPU           T2400  @ 1.83GHz (GenuineIntel, type 0, family 6, model E, "
                        "stepping 8), 1600.0 MHz, 2 CPU cores, 1 physical CPUs"},
        // Leaf 1 EBX reports one logical processor per package.
        DescriptionCase{"Intel Pentium 4 2.40GHz (Northwood, F27)", 2,
                        "Intel(R) Pentium(R) 4 CPU 2.40GHz (GenuineIntel, type 0, family 00F, model 02, stepping 7), "
                        "1600.0 MHz, 2 physical CPUs"},
        DescriptionCase{"Intel Pentium III 450 (Katmai, 673)", 1,
                        "Intel Pentium III [Katmai] (GenuineIntel, type 0, family 6, model 7, stepping 3), 1600.0 MHz"},
        DescriptionCase{"AMD Athlon 64 X2 3800+ (Manchester, 20FB1)", 2,
                        "AMD Athlon(tm) 64 X2 Dual Core Processor 3800+ (AuthenticAMD, type 0, family 00F, model 2B, "
                        "stepping 1), 1600.0 MHz, 2 CPU cores, 1 physical CPUs"},
        // Leaf 1 EDX bit 28 is clear.
        DescriptionCase{"AMD Athlon 64 2800+ (ClawHammer, F4A)", 1,
                        "AMD Athlon(tm) 64 Processor 2800+ (AuthenticAMD, type 0, family 00F, model 04, stepping A), "
                        "1600.0 MHz"},
        // 16 logical processors per package over 16 "cores" of leaf 0x80000008.
        DescriptionCase{"AMD Ryzen 7 1800X (Summit Ridge, 800F11)", 16,
                        "AMD Ryzen 7 1800X Eight-Core Processor          (AuthenticAMD, type 0, family 08F, model 01, "
                        "stepping 1), 1600.0 MHz, 16 CPU cores, 1 physical CPUs"},
        DescriptionCase{"VIA Nano L3050 (Isaiah CNB, 6F8)", 1,
                        "VIA Nano L3050@1800MHz (CentaurHauls, type 0, family 6, model F, stepping 8), 1600.0 MHz"}),
    [](const ::testing::TestParamInfo<DescriptionCase>& info) { return ProcessorTestName(info.param.processor); });

TEST(ProcessorDescriptionTest, DescribesThisMachineOnce)
{
    // The one test on the real clock: three quarters of a second of busy waiting.
    const std::string first = ProcessorDescription();
    EXPECT_NE(first.find(" MHz"), std::string::npos) << first;
    EXPECT_EQ(ProcessorDescription(), first);
    EXPECT_TRUE(ProcessClockRateCache().measured);
    EXPECT_EQ(MeasureClockRate(), ProcessClockRateCache().rate);
    EXPECT_GT(MeasureClockRate(), 0.0);
}

} // namespace
} // namespace sysinfo_test
