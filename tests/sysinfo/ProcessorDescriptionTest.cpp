/*
 * Runs the processor description, and the clock measurement and processor counting beneath it, on
 * a scripted machine. FakeMachine joins recorded CPUID leaves, a counter that steps per reading,
 * time stamps derived from that counter, and threads that run inline, so register values and APIC
 * ids decide the result. Tests set leaves and ids first, then compare the text or the counts.
 * StallingCounter and StampsOf replace the clock pair where the measuring window is interrupted.
 * The last test uses the real machine and the process-wide clock cache.
 */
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

// The order of the members matters: timeStamps refers to counter and threads refers to cpuid, so
// the objects referred to are declared, and therefore constructed, first.
struct FakeMachine {
    explicit FakeMachine(std::map<std::uint32_t, CpuIdResult> leaves, unsigned processors = 1, char separator = '.')
        : cpuid(std::move(leaves)), timeStamps(counter, kCyclesPerCount), threads(processors, cpuid), locale(separator)
    {
    }

    // Passes the object's own clock cache, so a second call reuses the rate and takes no further
    // readings.
    std::string Describe() { return ProcessorDescription({cpuid, counter, timeStamps, threads, locale, clock}); }

    RecordedCpuId cpuid;
    SteppingCounter counter;
    LinkedTimeStamps timeStamps;
    InlineThreads threads;
    FixedLocale locale;
    ClockRateCache clock;
};

// Spreads up to 48 characters over leaves 0x80000002 to 0x80000004, 16 per leaf in the order EAX,
// EBX, ECX, EDX. Shorter text is filled with zeros and longer text is cut. Leaf 0x80000000 is left
// alone, so the test itself has to report 0x80000004 or higher there for the brand to be read.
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
    // The registers are listed as EAX, EBX, ECX, EDX, but the vendor string is read in the order
    // EBX, EDX, ECX. That is why the middle of "GenuineIntel" stands last.
    return {highestLeaf, 0x756E6547, 0x6C65746E, 0x49656E69};
}

constexpr CpuIdResult kAmdLeaf0{1, 0x68747541, 0x444D4163, 0x69746E65};
// Bit 28 of leaf 1 EDX. With it set, bits 16 to 23 of EBX give the number of logical processors
// per package, so 0x00020000 means two.
constexpr std::uint32_t kHyperThreading = 1U << 28;

TEST(ClockRateTest, CountsTimeStampsOverAQuarterSecondAfterHalfASecond)
{
    SteppingCounter counter;
    LinkedTimeStamps timeStamps(counter, kCyclesPerCount);
    ClockRateCache cache;
    // The window spans 250 counts, in which the time stamps advance 250 * 1,600,000 = 400,000,000
    // cycles. Over a quarter of a second that is 1.6e9 per second.
    EXPECT_DOUBLE_EQ(MeasureClockRate(counter, timeStamps, cache), 1.6e9);
    // 1 + 500 readings to settle, 1 + 250 to measure at 1000 counts per second.
    EXPECT_EQ(counter.readings, 752);
    EXPECT_TRUE(cache.measured);

    EXPECT_DOUBLE_EQ(MeasureClockRate(counter, timeStamps, cache), 1.6e9);
    EXPECT_EQ(counter.readings, 752) << "a cached rate takes no readings";
}

// A nanosecond counter that advances a millisecond per reading, and once, at
// the first reading inside the measuring window, by a whole stall.
class StallingCounter final : public platform::PerformanceCounter {
public:
    explicit StallingCounter(std::int64_t stall) : stall_(stall) {}
    bool QueryFrequency(std::int64_t& frequency) override
    {
        frequency = 1'000'000'000;
        return true;
    }
    // At a million nanoseconds per reading, 500 readings make the half second of settling. The
    // stall is added before the value is returned, so reading 503 already shows it and may end the
    // window at once.
    bool QueryCounter(std::int64_t& count) override
    {
        // Reading 1 and 500 more settle, 502 starts the window.
        now += ++readings == 503 ? stall_ : 1'000'000;
        count = now;
        return true;
    }
    std::int64_t now = 1'000'000'000'000;
    long readings = 0;

private:
    std::int64_t stall_;
};

// Time stamps at a whole number of cycles per nanosecond of the counter.
class StampsOf final : public TimeStampCounter {
public:
    StampsOf(const StallingCounter& counter, std::uint64_t cyclesPerCount) : counter_(counter), cycles_(cyclesPerCount) {}
    // Stamps and counter keep an exact ratio across a stall, so the expected rate is the same
    // however long the window becomes.
    std::uint64_t Read() override { return static_cast<std::uint64_t>(counter_.now) * cycles_; }

private:
    const StallingCounter& counter_;
    std::uint64_t cycles_;
};

TEST(ClockRateTest, AStalledWindowStillGivesTheRate)
{
    struct Case {
        std::int64_t stall; // ns
        std::uint64_t gigahertz;
    };
    // Stamps times frequency passes 2^64 beyond about 6.1 s at 3 GHz and 3.7 s at 5 GHz.
    const Case cases[] = {
        {1'000'000, 3},          {250'000'000, 3},      {7'000'000'000, 3}, {8'000'000'000, 3},
        {3'600'000'000'000, 3}, {4'000'000'000, 5}, {60'000'000'000, 5},
    };
    for (const Case& c : cases) {
        StallingCounter counter(c.stall);
        StampsOf timeStamps(counter, c.gigahertz);
        ClockRateCache cache;
        EXPECT_DOUBLE_EQ(MeasureClockRate(counter, timeStamps, cache), c.gigahertz * 1e9)
            << "stall of " << c.stall << " ns at " << c.gigahertz << " GHz";
    }
}

TEST(ClockRateTest, AFailingCounterRaisesTheSystemErrorAndLeavesTheCacheEmpty)
{
    // Readings 1 to 501 settle and 502 to 752 measure, so these three fail at the very first
    // reading, while settling, and inside the window.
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
            // The message is the bare system text, so the error has to be thrown without a prefix
            // of its own.
            EXPECT_STREQ(error.what(), std::strerror(EPERM));
        }
        EXPECT_FALSE(cache.measured);
        // The same cache is used again: had the failed attempt marked it as measured, this call
        // would return a wrong rate without reading the counter.
        counter.failAtReading = -1;
        EXPECT_DOUBLE_EQ(MeasureClockRate(counter, timeStamps, cache), 1.6e9) << "the next call measures again";
    }
    // The fake does not set errno when the frequency fails, so the type of the exception is
    // checked but not its code.
    SteppingCounter counter;
    counter.failFrequency = true;
    LinkedTimeStamps timeStamps(counter, kCyclesPerCount);
    ClockRateCache cache;
    EXPECT_THROW(MeasureClockRate(counter, timeStamps, cache), std::system_error);
}

TEST(ProcessorDescriptionTest, BrandStringWithLeadingBlanksAndTwoSiblings)
{
    // Signature 0xF29 splits into family F, model 2, stepping 9. EBX announces two logical
    // processors per package, which the APIC ids below either confirm or refute.
    FakeMachine machine({{0, kIntelLeaf0(2)},
                         {1, {0x00000F29, 0x00020000, 0, kHyperThreading}},
                         {0x80000000, {0x80000004, 0, 0, 0}}},
                        2);
    SetBrand(machine.cpuid, "   \x01 Intel(R) Pentium(R) 4 CPU 2.80GHz");
    // With two ids per package the lowest bit numbers the thread. Ids 0 and 1 share package 0, and
    // the odd id shows that a second thread is running.
    machine.cpuid.apicIds = {0, 1};
    EXPECT_EQ(machine.Describe(), "Intel(R) Pentium(R) 4 CPU 2.80GHz (GenuineIntel, type 0, family 00F, model 02, "
                                  "stepping 9), 1600.0 MHz, 2 logical CPUs, 1 physical CPUs");

    // Ids 0 and 2 belong to packages 0 and 1, and neither is odd. The announced second threads are
    // therefore not in use, and the logical count disappears from the text.
    machine.cpuid.apicIds = {0, 2};
    EXPECT_EQ(machine.Describe(), "Intel(R) Pentium(R) 4 CPU 2.80GHz (GenuineIntel, type 0, family 00F, model 02, "
                                  "stepping 9), 1600.0 MHz, 2 physical CPUs");
    EXPECT_EQ(machine.counter.readings, 752) << "the rate is measured once";
}

TEST(ProcessorDescriptionTest, FamilyFifteenShowsExtendedFamilyAndModelInHex)
{
    // In 0x00123F4A the stepping is A, the model 4, the family F and the type 3, with extended
    // model 2 and extended family 1. The extended parts are put in front as hex digits, not added:
    // 01F and 24. No extended leaf is recorded, so there is no brand string, and the comma comes
    // from the locale.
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
    // The first three signatures have a table entry and show its name. Where there is none, as for
    // model C, the vendor string takes the front of the text. In the last row leaf 0 reports no
    // leaf 1, so nothing but the rate remains after the comma.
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
        // The brand string needs leaves up to 0x80000004. Reporting 0x80000003, one short, makes
        // it count as missing.
        FakeMachine machine({{0, row.leaf0}, {1, {row.signature, 0, 0, 0}}, {0x80000000, {0x80000003, 0, 0, 0}}});
        EXPECT_EQ(machine.Describe(), row.text);
    }
}

TEST(LegacyProcessorNameTest, TableIsChosenByVendorStringAndDisplayedFamily)
{
    // Family and model are passed as plain numbers, in the form the description displays. A known
    // vendor with an unlisted model gives an empty name, as does a vendor or family without a
    // table.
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
    // EBX gives two logical processors per package, and the low byte of leaf 0x80000008 ECX gives
    // the cores less one: 1 + 1 = 2. Two threads over two cores leave one per core, so the APIC
    // ids need not be consulted.
    FakeMachine machine({{0, kAmdLeaf0},
                         {1, {0x00020FB1, 0x00020800, 0, kHyperThreading}},
                         {0x80000000, {0x80000008, 0, 0, 0}},
                         {0x80000008, {0, 0, 0x00000001, 0}}},
                        2);
    SetBrand(machine.cpuid, "AMD");
    // The three counts are logical processors, threads per core and cores per package.
    EXPECT_EQ(CountProcessorsAmd(machine.cpuid, machine.threads), (ProcessorCounts{2, 1, 2}));
    // Checked before Describe, which works with the same thread recorder.
    EXPECT_TRUE(machine.threads.started.empty());
    EXPECT_EQ(machine.Describe(),
              "AMD (AuthenticAMD, type 0, family 00F, model 2B, stepping 1), 1600.0 MHz, 2 CPU cores, 1 physical CPUs");
}

TEST(ProcessorCountsTest, AmdPackageWithFewerThreadsThanCoresCountsOneThreadPerCore)
{
    // EBX counts one logical processor while leaf 0x80000008 gives 3 + 1 = 4 cores. Dividing 1 by
    // 4 as integers would give zero threads per core, so the result has to be held at one.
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
    // Each row takes away one thing the count depends on: leaf 1 itself, the flag in EDX, the
    // package count in EBX, and leaf 0x80000008. The result then falls back to one thread and one
    // core, while the logical processors still come from the system.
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
    // Two logical processors over two cores leave one thread per core, so there is no sibling to
    // look for and no thread is started.
    EXPECT_TRUE(threads.started.empty());

    // Two threads on each of two cores, confirmed by an odd APIC id.
    RecordedCpuId smt({{0, kIntelLeaf0(4)}, {1, {0x106A5, 0x00040000, 0, kHyperThreading}}, {4, {0x04000000, 0, 0, 0}}});
    // EBX gives 4 logical processors per package. The top six bits of leaf 4 EAX hold the cores
    // less one, here 1 + 1 = 2, so two threads fall to each core. Ids 1 and 3 are odd and confirm
    // it.
    smt.apicIds = {0, 1, 2, 3};
    InlineThreads smtThreads(4, smt);
    EXPECT_EQ(CountProcessorsOther(smt, smtThreads), (ProcessorCounts{4, 2, 2}));
    EXPECT_EQ(smtThreads.started.size(), 4U);

    // Below leaf 4 the whole package count is threads; a zero count is one thread.
    for (const auto& [ebx, threadsPerCore] : {std::pair{0x00020000U, 2U}, std::pair{0U, 1U}}) {
        // Leaf 0 reports 2 as the highest leaf, so leaf 4 is not available and one core is
        // assumed.
        RecordedCpuId p4({{0, kIntelLeaf0(2)}, {1, {0xF29, ebx, 0, kHyperThreading}}});
        p4.apicIds = {0, 1};
        InlineThreads p4Threads(2, p4);
        EXPECT_EQ(CountProcessorsOther(p4, p4Threads), (ProcessorCounts{2, threadsPerCore, 1}));
    }
}

TEST(ProcessorCountsTest, PackagesAreTheDistinctPackageFieldsOfTheApicIds)
{
    struct Case {
        const char* what;
        std::uint32_t highestLeaf, leaf1Ebx, leaf1Edx;
        ProcessorCounts counts;
        std::vector<std::uint32_t> apicIds;
        std::uint32_t packages;
    };
    // The package field is the id without the low bits that number threads and cores. Two ids per
    // package drop one bit, so 0, 1, 2, 3 become 0, 0, 1, 1: two packages. If the counts span more
    // than leaf 1 says, the larger span applies: 1 * 4 drops two bits and leaves one package. A
    // span of 2 * 128 = 256 uses up all eight bits, so all ids fall into package 0.
    const Case cases[] = {
        {"no leaf 1: every processor a package", 0, 0, 0, {4, 1, 1}, {0, 0, 0, 0}, 4},
        {"one processor per package", 1, 0, 0, {2, 1, 1}, {0, 6}, 2},
        {"two threads per package", 1, 0x00020000, kHyperThreading, {4, 2, 1}, {0, 1, 2, 3}, 2},
        {"the counts span more ids than leaf 1", 1, 0x00010000, kHyperThreading, {4, 1, 4}, {0, 1, 2, 3}, 1},
        {"a package wider than the 8-bit id", 1, 0x00800000, kHyperThreading, {4, 2, 128}, {0, 1, 2, 3}, 1},
        {"ids that share one package field", 1, 0x00100000, kHyperThreading, {3, 1, 16}, {0, 1, 15}, 1},
    };
    for (const Case& row : cases) {
        RecordedCpuId cpuid({{0, kIntelLeaf0(row.highestLeaf)}, {1, {0x906A0, row.leaf1Ebx, 0, row.leaf1Edx}}});
        cpuid.apicIds = row.apicIds;
        // The thread system has as many processors as the row claims, and the id list matches in
        // length, so each visit finds an id.
        InlineThreads threads(row.counts.logicalProcessors, cpuid);
        EXPECT_EQ(CountPackages(row.counts, cpuid, threads), row.packages) << row.what;
    }

    // A processor that cannot be visited: 12 logical processors over 8 ids per package.
    RecordedCpuId cpuid({{0, kIntelLeaf0(4)}, {1, {0x206C2, 0x00080800, 0, kHyperThreading}}});
    // When a visit fails, the ids are incomplete and the count falls back to a division: 12 / 8
    // gives 1. For 2 / 8 the quotient is 0, which is raised to 1.
    for (const auto& [failStart, failJoin] : {std::pair{true, false}, std::pair{false, true}}) {
        InlineThreads threads(12, cpuid);
        if (failStart)
            threads.failStartAt = 5;
        // Handle 103 belongs to processor 3, so this thread starts normally and then fails to be
        // joined.
        if (failJoin)
            threads.failJoinOf = 103;
        EXPECT_EQ(CountPackages({12, 1, 8}, cpuid, threads), 1U);
        EXPECT_EQ(CountPackages({2, 1, 8}, cpuid, threads), 1U) << "never below 1";
    }
}

TEST(ProcessorDescriptionTest, OneProcessorPrintsNoCounts)
{
    // Leaf 1 announces two logical processors per package, yet with a single processor in the
    // system the text ends after the rate.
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

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const DescriptionCase& row, std::ostream* out)
{
    *out << row.processor;
}

class RecordedDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(RecordedDescriptionTest, DescribesTheRecordedProcessor)
{
    const DescriptionCase& row = GetParam();
    // The row's name is also the key that finds the recorded leaves, so the two spellings have to
    // agree.
    FakeMachine machine(RecordedProcessorNamed(row.processor).leaves, row.processors);
    // Consecutive initial APIC ids, as the processors of one package number them
    // (and as separate packages without ids to spare would).
    for (std::uint32_t id = 0; id < row.processors; ++id)
        machine.cpuid.apicIds.push_back(id);
    // The rate is 1600.0 MHz for each recording, whatever speed its brand string names, since it
    // comes from the fake clocks.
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

// Packages whose leaves count more ids than processors. The leaf values are
// those the processors report, not recorded dumps: an Alder Lake i9-12900K
// (leaf 1 EBX 0x00800800: 128 ids per package; leaf 4 EAX 0xFC004121: 64
// core ids; 8 cores with two threads at ids 0-15 and 8 with one at even ids
// from 32), and two packages of six single-thread cores with eight core ids
// each. The logical processors over the leaves' counts give 0 and 1; the
// package fields of the ids give 1 and 2.
TEST(ProcessorDescriptionTest, PhysicalProcessorsAreThePackagesOfTheApicIds)
{
    std::vector<std::uint32_t> alderLakeIds;
    for (std::uint32_t id = 0; id < 16; ++id)
        alderLakeIds.push_back(id);
    for (std::uint32_t id = 32; id < 48; id += 2)
        alderLakeIds.push_back(id);
    const std::vector<std::uint32_t> twoPackageIds = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13};
    struct Case {
        const char* processor;
        CpuIdResult leaf1;
        CpuIdResult leaf4;
        // A reference, so the id lists have to be declared before the table and outlive it.
        const std::vector<std::uint32_t>& apicIds;
        std::uint32_t packages;
        const char* counts;
    };
    // First row: EBX gives 128 ids and leaf 4 EAX 63 + 1 = 64 cores, so two threads per core and
    // 24 / 2 = 12 cores. Dropping seven bits puts all ids in package 0. Second row: 8 ids over 7 +
    // 1 = 8 cores leave one thread per core, hence 12 cores. Dropping three bits turns ids 0 to 5
    // into 0 and ids 8 to 13 into 1: two packages.
    const Case cases[] = {
        {"Alder Lake i9-12900K", {0x00090672, 0x00800800, 0x7FFAFBFF, 0xBFEBFBFF}, {0xFC004121, 0, 0, 0}, alderLakeIds, 1,
         "1600.0 MHz, 24 logical CPUs, 12 CPU cores, 1 physical CPUs"},
        {"two six-core packages", {0x000206C2, 0x00080800, 0, kHyperThreading}, {0x1C004121, 0, 0, 0}, twoPackageIds, 2,
         "1600.0 MHz, 12 CPU cores, 2 physical CPUs"},
    };
    for (const Case& row : cases) {
        // The highest leaf, 0x20, lies above 4, so leaf 4 is consulted. No brand leaves are
        // recorded and they read as zero.
        FakeMachine machine({{0, kIntelLeaf0(0x20)}, {1, row.leaf1}, {4, row.leaf4}, {0x80000000, {0x80000008, 0, 0, 0}}},
                            static_cast<unsigned>(row.apicIds.size()));
        machine.cpuid.apicIds = row.apicIds;
        const std::string text = machine.Describe();
        // Compares the end of the text alone, since the name in front is not what this test is
        // about.
        EXPECT_TRUE(text.ends_with(row.counts)) << row.processor << ": " << text;
        // Counts again without the text, so that a failure shows whether the counting or the
        // wording is wrong.
        const ProcessorCounts counts = CountProcessorsOther(machine.cpuid, machine.threads);
        EXPECT_EQ(CountPackages(counts, machine.cpuid, machine.threads), row.packages) << row.processor;
    }
}

TEST(ProcessorDescriptionTest, DescribesThisMachineOnce)
{
    // The one test on the real clock: three quarters of a second of busy waiting.
    const std::string first = ProcessorDescription();
    EXPECT_NE(first.find(" MHz"), std::string::npos) << first;
    // Equal texts rely on the cached rate, since a second measurement could differ in the last
    // digit shown.
    EXPECT_EQ(ProcessorDescription(), first);
    EXPECT_TRUE(ProcessClockRateCache().measured);
    // Exact equality of floating-point values holds because the stored rate is returned without
    // measuring again.
    EXPECT_EQ(MeasureClockRate(), ProcessClockRateCache().rate);
    EXPECT_GT(MeasureClockRate(), 0.0);
}

} // namespace
} // namespace sysinfo_test
