// Processor identification from CPUID register values.
//
// Leaf 0 names the vendor (EBX, EDX, ECX as text) and the highest standard
// leaf; leaf 1 gives the signature (stepping 0-3, model 4-7, family 8-11,
// type 12-13, extended model 16-19, extended family 20-27) and the feature
// bits; leaf 2 lists one-byte cache descriptors; leaves 0x80000001,
// 0x80000005 and 0x80000006 give the extended features and cache sizes.
// A leaf is only read when the highest leaf reported covers it.
#include "sysinfo/TamborelCPUID.h"

#include "platform/FaultGuard.h"

#include <cstring>

namespace sysinfo {

// The row number is the CpuVendor value, since DetectVendor casts the matching index, so rows and
// enumerators must keep one order. Trailing blanks count, because the comparison covers 12
// characters.
const std::array<std::string_view, kVendorCount> kVendorIdentificationTable = {
    "",
    "AuthenticAMD",
    "CentaurHauls",
    "CyrixInstead",
    "GenuineIntel",
    "GenuineTMx86",
    "NexGenDriven",
    "RiseRiseRise",
    "UMC UMC UMC ",
    "Geode by NSC",
    "SiS SiS SiS ",
};

const std::array<std::string_view, kVendorCount> kVendorNameTable = {
    "Unknown", "AMD",  "Centaur (VIA)", "Cyrix", "Intel", "Transmeta", "NexGen", "Rise", "UMC",
    "National Semiconductor", "SiS",
};

// Indexed by the numbers ClassifyTarget assigns; moving a row means changing those numbers too.
const std::array<std::string_view, kTargetCount> kTargetNameTable = {
    "RTLReplacement", "Blended_IA32", "Blended_MMX", "Blended_SSE", "Blended_SSE2", "Dothan",
    "Yonah",          "Northwood",    "Presler",     "AMD_64",      "AMD_64X2",
};

namespace {

constexpr std::uint32_t kHighestExtendedLeaf = 0x80000000;
constexpr std::uint32_t kExtendedFeatureLeaf = 0x80000001;
constexpr std::uint32_t kL1CacheLeaf = 0x80000005;
constexpr std::uint32_t kL2CacheLeaf = 0x80000006;

constexpr bool Bit(std::uint32_t value, unsigned bit)
{
    return ((value >> bit) & 1U) != 0;
}

// Can only add: a false present leaves a flag that is already set, so withdrawing one takes
// ClearFeature.
void SetFeature(CpuRecord& record, CpuFeature feature, bool present)
{
    if (present)
        record.features |= FeatureBit(feature);
}

void ClearFeature(CpuRecord& record, CpuFeature feature)
{
    record.features &= static_cast<CpuFeatureSet>(~FeatureBit(feature));
}

bool IsCyrixOrNational(CpuVendor vendor)
{
    return vendor == CpuVendor::Cyrix || vendor == CpuVendor::NationalSemiconductor;
}

// EDX comes before ECX in the text, so GenuineIntel arrives as Genu, ineI, ntel. Returning an
// array rather than a string lets IdentifyWithCpuId call this under its fault guard with nothing
// to destroy.
std::array<char, 12> VendorCharacters(const CpuIdResult& leaf0)
{
    std::array<char, 12> text{};
    std::memcpy(text.data(), &leaf0.ebx, 4);
    std::memcpy(text.data() + 4, &leaf0.edx, 4);
    std::memcpy(text.data() + 8, &leaf0.ecx, 4);
    return text;
}

// Needs record.vendor set beforehand, because the SEP correction and the MONITOR flag depend on
// it.
void ReadStandardFeatures(const CpuIdResult& leaf1, CpuRecord& record)
{
    record.signature = leaf1.eax;
    const std::uint32_t family = RegisterBits(leaf1.eax, 8, 4);
    const std::uint32_t model = RegisterBits(leaf1.eax, 4, 4);
    record.family = static_cast<std::uint8_t>(family);
    record.model = static_cast<std::uint8_t>(model);
    // Stays at the four base bits even when model is extended below; ClassifyTarget tests it for
    // AMD processors.
    record.baseModel = static_cast<std::uint8_t>(model);
    // Signature 0x00020FB1 gives family 15 + 0 and model 11 + 16 x 2 = 43, while baseModel remains
    // 11.
    if (family == 15) {
        record.family = static_cast<std::uint8_t>(family + RegisterBits(leaf1.eax, 20, 8));
        record.model = static_cast<std::uint8_t>(model + 16 * RegisterBits(leaf1.eax, 16, 4));
    }
    const std::uint32_t edx = leaf1.edx;
    const std::uint32_t ecx = leaf1.ecx;
    const bool intel = record.vendor == CpuVendor::Intel;
    SetFeature(record, CpuFeature::FPU, Bit(edx, 0));
    SetFeature(record, CpuFeature::TSC, Bit(edx, 4));
    SetFeature(record, CpuFeature::CX8, Bit(edx, 8));
    SetFeature(record, CpuFeature::SEP, Bit(edx, 11));
    // Intel processors before family 6, model 3, stepping 3 report SEP without supporting it.
    // The comparison leaves out bits 12-15 (processor type and two reserved bits),
    // so OverDrive and dual-processor parts are judged by their family, model and stepping.
    if (intel && (record.signature & 0x0FFF0FFF) < 0x633)
        ClearFeature(record, CpuFeature::SEP);
    SetFeature(record, CpuFeature::CMOV, Bit(edx, 15));
    SetFeature(record, CpuFeature::MMX, Bit(edx, 23));
    SetFeature(record, CpuFeature::FXSR, Bit(edx, 24));
    SetFeature(record, CpuFeature::SSE, Bit(edx, 25));
    SetFeature(record, CpuFeature::SSE2, Bit(edx, 26));
    SetFeature(record, CpuFeature::SSE3, Bit(ecx, 0));
    // For vendors other than Intel the flag stays clear whatever bit 3 says.
    SetFeature(record, CpuFeature::MONITOR, intel && Bit(ecx, 3));
    SetFeature(record, CpuFeature::CX16, Bit(ecx, 13));
}

// One leaf-2 descriptor byte; a later byte overrides an earlier one.
void ApplyCacheDescriptor(std::uint8_t descriptor, CpuRecord& record)
{
    const bool cyrixOrNational = IsCyrixOrNational(record.vendor);
    switch (descriptor) {
    case 0x06: record.codeL1Size = 8; break;
    case 0x08: record.codeL1Size = 16; break;
    case 0x30: record.codeL1Size = 32; break;
    // 0x70 to 0x72 are trace caches, sized in thousands of micro-operations;
    // Cyrix and National Semiconductor use 0x70 for a TLB.
    case 0x70:
        if (!cyrixOrNational)
            record.codeL1Size = 12;
        break;
    case 0x71: record.codeL1Size = 16; break;
    case 0x72: record.codeL1Size = 32; break;
    case 0x0A: record.dataL1Size = 8; break;
    case 0x0C: record.dataL1Size = 16; break;
    case 0x2C: record.dataL1Size = 32; break;
    case 0x60: record.dataL1Size = 16; break;
    case 0x66: record.dataL1Size = 8; break;
    case 0x67: record.dataL1Size = 16; break;
    case 0x68: record.dataL1Size = 32; break;
    case 0x80:
        // For other vendors 0x80 leaves both sizes as they are.
        if (cyrixOrNational) {
            record.codeL1Size = 8;
            record.dataL1Size = 8;
        }
        break;
    case 0x39:
    case 0x3B:
    case 0x41:
    case 0x79: record.l2Size = 128; break;
    case 0x3C:
    case 0x42:
    case 0x7A:
    case 0x82: record.l2Size = 256; break;
    case 0x43:
    case 0x7B:
    case 0x7F:
    case 0x83:
    case 0x86: record.l2Size = 512; break;
    case 0x44:
    case 0x78:
    case 0x7C:
    case 0x84:
    case 0x87: record.l2Size = 1024; break;
    case 0x45:
    case 0x7D:
    case 0x85: record.l2Size = 2048; break;
    case 0x22: record.l3Size = 512; break;
    case 0x23: record.l3Size = 1024; break;
    case 0x25: record.l3Size = 2048; break;
    case 0x29: record.l3Size = 4096; break;
    // "No L3" is only believed once an L2 has been named.
    case 0x40:
        // Byte order matters: 0x22, 0x43, 0x40 sets L3 to 512, L2 to 512, then L3 back to 0,
        // whereas 0x22, 0x40, 0x43 leaves L3 at 512.
        if (record.l2Size != 0)
            record.l3Size = 0;
        break;
    default: break;
    }
}

void ApplyDescriptorBytes(std::uint32_t registerValue, unsigned firstByte, CpuRecord& record)
{
    // Bytes are taken from the lowest up. With firstByte 1, 0x665B5001 yields 0x50, 0x5B and 0x66;
    // the first two match no case and the last sets the data L1 to 8 KB.
    for (unsigned byte = firstByte; byte < 4; ++byte)
        ApplyCacheDescriptor(static_cast<std::uint8_t>(RegisterBits(registerValue, 8 * byte, 8)), record);
}

void DecodeCacheDescriptors(CpuIdSource& source, CpuRecord& record)
{
    // The first result supplies both the count and the first set of descriptors, so a count of 1
    // means a single query and a count of 0 applies nothing.
    CpuIdResult leaf2 = source.QueryCpuId(2);
    const unsigned iterations = RegisterBits(leaf2.eax, 0, 8);
    for (unsigned iteration = 0; iteration < iterations; ++iteration) {
        if (iteration > 0)
            leaf2 = source.QueryCpuId(2);
        // AL is the iteration count, not a descriptor.
        ApplyDescriptorBytes(leaf2.eax, 1, record);
        ApplyDescriptorBytes(leaf2.ebx, 0, record);
        ApplyDescriptorBytes(leaf2.ecx, 0, record);
        ApplyDescriptorBytes(leaf2.edx, 0, record);
    }
}

void ReadExtendedFeatures(const CpuIdResult& leaf, CpuRecord& record)
{
    SetFeature(record, CpuFeature::LongMode, Bit(leaf.edx, 29));
    SetFeature(record, CpuFeature::MmxExt, Bit(leaf.edx, 22));
    SetFeature(record, CpuFeature::ThreeDNowExt, Bit(leaf.edx, 30));
    SetFeature(record, CpuFeature::ThreeDNow, Bit(leaf.edx, 31));
}

// Clears the SSE flags when the operating system has not enabled SSE state.
void ProbeXmm(CpuIdSource& source, CpuRecord& record)
{
    // This guard is separate from the one around the whole identification so that a fault here
    // costs just the SSE flags. Caught further out, it would end identification before the
    // extended cache sizes and leave the flags set for ClassifyTarget.
    try {
        platform::RunUnderFaultGuard([&source] { source.ExecuteXmmProbe(); });
    } catch (const platform::HardwareFault&) {
        ClearFeature(record, CpuFeature::SSE);
        ClearFeature(record, CpuFeature::SSE2);
        ClearFeature(record, CpuFeature::SSE3);
    }
}

void ReadExtendedCacheSizes(CpuIdSource& source, CpuRecord& record)
{
    const CpuIdResult l1 = source.QueryCpuId(kL1CacheLeaf);
    // Cyrix and Intel keep the L1 sizes found through the leaf 2 descriptors.
    if (record.vendor != CpuVendor::Cyrix && record.vendor != CpuVendor::Intel) {
        record.codeL1Size = static_cast<std::uint16_t>(RegisterBits(l1.edx, 24, 8));
        record.dataL1Size = static_cast<std::uint16_t>(RegisterBits(l1.ecx, 24, 8));
    }
    // The L2 size is replaced for every vendor, Intel included, even by 0. In the general case ECX
    // 0x02004140 gives 0x0200, or 512 KB. The L3 size stays as leaf 2 left it.
    const CpuIdResult l2 = source.QueryCpuId(kL2CacheLeaf);
    // AMD Duron rev. A0 (family 6, model 3, stepping 0) reports its 64 KB L2 as 1 KB.
    if (record.vendor == CpuVendor::AMD && (record.signature & 0xFFF) == 0x630)
        record.l2Size = 64;
    // These VIA cores report the L2 size in bits 24-31.
    else if (record.vendor == CpuVendor::Centaur && record.family == 6 && (record.model == 7 || record.model == 8))
        record.l2Size = static_cast<std::uint16_t>(RegisterBits(l2.ecx, 24, 8));
    else
        record.l2Size = static_cast<std::uint16_t>(RegisterBits(l2.ecx, 16, 16));
}

// How identification meets a processor fault.
enum class Faults {
    // Under a fault guard, which abandons the steps without unwinding (so they
    // hold nothing that needs destroying) and turns a faulting XMM probe into
    // cleared SSE flags.
    Guarded,
    // Without one: no step can fault on x86-64, where CPUID always exists and
    // the operating system always enables SSE state, so the probe is left out.
    Impossible,
};

// The steps after zeroing.
void IdentifyWithCpuId(CpuIdSource& source, CpuRecord& record, Faults faults)
{
    if (!source.CpuIdSupported()) {
        SetFeature(record, CpuFeature::FPU, source.FpuPresent());
        return;
    }
    const CpuIdResult leaf0 = source.QueryCpuId(0);
    const std::uint32_t highestLeaf = leaf0.eax;
    const std::array<char, 12> vendor = VendorCharacters(leaf0);
    record.vendor = DetectVendor(std::string_view(vendor.data(), vendor.size()));
    if (highestLeaf >= 1)
        ReadStandardFeatures(source.QueryCpuId(1), record);
    if (highestLeaf >= 2)
        DecodeCacheDescriptors(source, record);
    const std::uint32_t highestExtendedLeaf = source.QueryCpuId(kHighestExtendedLeaf).eax;
    if (highestExtendedLeaf >= kExtendedFeatureLeaf)
        ReadExtendedFeatures(source.QueryCpuId(kExtendedFeatureLeaf), record);
    if (faults == Faults::Guarded && HasFeature(record.features, CpuFeature::SSE))
        ProbeXmm(source, record);
    if (highestExtendedLeaf >= kL2CacheLeaf)
        ReadExtendedCacheSizes(source, record);
}

// State shared by the argument-free functions below: IdentifyProcessor fills the record,
// ClassifyTarget derives the class from it. Nothing locks the two, so they have to be filled
// before other threads read them.
CpuRecord processRecord;
TargetClass processTargetClass = 0;

} // namespace

std::string_view VendorName(CpuVendor vendor)
{
    // A value beyond the last row raises std::out_of_range instead of reading past the table.
    return kVendorNameTable.at(static_cast<std::size_t>(vendor));
}

std::string_view TargetName(TargetClass target)
{
    return kTargetNameTable.at(target);
}

std::string VendorString(const CpuIdResult& leaf0)
{
    const std::array<char, 12> vendor = VendorCharacters(leaf0);
    // The explicit length keeps all 12 characters, even if some are zero bytes.
    return std::string(vendor.data(), vendor.size());
}

CpuVendor DetectVendor(std::string_view vendorString)
{
    // Stopping at row 1 leaves row 0 out of the comparison and keeps the unsigned counter from
    // wrapping below 0.
    for (std::size_t row = kVendorCount - 1; row >= 1; --row) {
        if (vendorString == kVendorIdentificationTable[row])
            return static_cast<CpuVendor>(row);
    }
    return CpuVendor::Unknown;
}

void IdentifyProcessor(CpuIdSource& source, CpuRecord& record)
{
    record = CpuRecord{};
    try {
        platform::RunUnderFaultGuard([&source, &record] { IdentifyWithCpuId(source, record, Faults::Guarded); });
    } catch (...) {
        // Identification is best effort: what was read before the failure stands.
    }
}

void IdentifyProcessorInHost(CpuIdSource& source, CpuRecord& record)
{
    record = CpuRecord{};
    try {
        IdentifyWithCpuId(source, record, Faults::Impossible);
    } catch (...) {
        // As above: what was read before the failure stands.
    }
}

TargetClass ClassifyTarget(const CpuRecord& record)
{
    const CpuFeatureSet features = record.features;
    TargetClass target = 0;
    // The newest instruction set is tested first, so a processor with both SSE and SSE2 gets 4.
    // The vendor checks further down may then replace this class with a named core.
    if (HasFeature(features, CpuFeature::SSE2))
        target = 4;
    else if (HasFeature(features, CpuFeature::SSE))
        target = 3;
    else if (HasFeature(features, CpuFeature::FPU) && HasFeature(features, CpuFeature::CMOV) &&
             HasFeature(features, CpuFeature::MMX))
        target = 2;
    else if (HasFeature(features, CpuFeature::FPU) && HasFeature(features, CpuFeature::CMOV))
        target = 1;

    if (record.vendor == CpuVendor::AMD && record.family == 15) {
        // Model 43 (0x2B) has base model 11 and becomes class 10 if SSE3 is set. When ProbeXmm has
        // cleared SSE3, the same processor falls to 9.
        const bool dualCore = record.baseModel == 3 || record.baseModel == 11;
        target = dualCore && HasFeature(features, CpuFeature::SSE3) ? 10 : 9;
    } else if (record.vendor == CpuVendor::Intel && record.family == 6) {
        if (record.model == 13)
            target = 5;
        else if (record.model == 14)
            target = 6;
    } else if (record.vendor == CpuVendor::Intel && record.family == 15) {
        // Models matching neither test, such as 4, keep the class found from their instruction
        // sets.
        if (record.model < 3)
            target = 7;
        else if (record.model == 6)
            target = 8;
    }
    return target;
}

CpuIdResult QueryCpuId(std::uint32_t leaf)
{
    return SystemCpuIdSource().QueryCpuId(leaf);
}

bool CpuIdSupported()
{
    return SystemCpuIdSource().CpuIdSupported();
}

bool FpuPresent()
{
    return SystemCpuIdSource().FpuPresent();
}

void IdentifyProcessor()
{
    IdentifyProcessor(SystemCpuIdSource(), processRecord);
}

void ClassifyTarget()
{
    // Works on whatever the record holds now; before IdentifyProcessor has run, that is a zeroed
    // record and the class is 0.
    processTargetClass = ClassifyTarget(processRecord);
}

void InitializeTamborelCPUID()
{
    // The order is fixed, since classification reads the record that identification fills.
    IdentifyProcessor();
    ClassifyTarget();
}

void InitializeTamborelCPUIDInHost()
{
    IdentifyProcessorInHost(SystemCpuIdSource(), processRecord);
    ClassifyTarget();
}

const CpuRecord& ProcessorRecord()
{
    // Refers to the shared record itself, so a later IdentifyProcessor call changes what the
    // caller sees.
    return processRecord;
}

TargetClass ProcessorTargetClass()
{
    // Does not follow the record by itself: after a new identification it keeps the old class
    // until ClassifyTarget runs again.
    return processTargetClass;
}

} // namespace sysinfo
