#pragma once

#include "sysinfo/CpuIdSource.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sysinfo {

// Index into the vendor tables; 0 is a vendor no row names.
enum class CpuVendor : std::uint8_t {
    Unknown = 0,
    AMD = 1,
    Centaur = 2,
    Cyrix = 3,
    Intel = 4,
    Transmeta = 5,
    NexGen = 6,
    Rise = 7,
    UMC = 8,
    NationalSemiconductor = 9,
    SiS = 10,
};
inline constexpr std::size_t kVendorCount = 11;

// Flag n of the feature set is bit n.
enum class CpuFeature : std::uint8_t {
    FPU,
    TSC,
    CX8,
    SEP,
    CMOV,
    MMX,
    FXSR,
    SSE,
    SSE2,
    SSE3,
    MONITOR,
    CX16,
    LongMode,
    MmxExt,
    ThreeDNowExt,
    ThreeDNow,
};
using CpuFeatureSet = std::uint16_t;

constexpr CpuFeatureSet FeatureBit(CpuFeature feature)
{
    return static_cast<CpuFeatureSet>(1U << static_cast<unsigned>(feature));
}

constexpr bool HasFeature(CpuFeatureSet features, CpuFeature feature)
{
    return (features & FeatureBit(feature)) != 0;
}

// What identification learns about the processor; a field no step sets stays 0.
struct CpuRecord {
    CpuVendor vendor = CpuVendor::Unknown;
    std::uint32_t signature = 0;   // EAX of leaf 1
    std::uint8_t family = 0;       // effective: base family, plus extended family for family 15
    std::uint8_t model = 0;        // effective: base model, plus 16 x extended model for family 15
    std::uint8_t baseModel = 0;    // signature bits 4-7
    std::uint16_t codeL1Size = 0;  // KB, or thousands of micro-operations for a trace cache
    std::uint16_t dataL1Size = 0;  // KB
    std::uint16_t l2Size = 0;      // KB
    std::uint16_t l3Size = 0;      // KB
    CpuFeatureSet features = 0;

    bool operator==(const CpuRecord&) const = default;
};

// Classes 0 to 4 follow from the instruction sets alone, 5 and up name a processor core.
using TargetClass = std::uint8_t;
inline constexpr std::size_t kTargetCount = 11;
inline constexpr TargetClass kFirstNamedCoreClass = 5;

// The 12-character vendor strings, row 0 empty and never matched.
extern const std::array<std::string_view, kVendorCount> kVendorIdentificationTable;
extern const std::array<std::string_view, kVendorCount> kVendorNameTable;
extern const std::array<std::string_view, kTargetCount> kTargetNameTable;

std::string_view VendorName(CpuVendor vendor);
std::string_view TargetName(TargetClass target);

// The 12 characters of EBX, EDX and ECX of leaf 0.
std::string VendorString(const CpuIdResult& leaf0);

// The table row equal to the vendor string, searched from the last row down; Unknown if none.
CpuVendor DetectVendor(std::string_view vendorString);

// Zeroes record and fills it from source. Never raises: a fault or exception
// ends identification silently and keeps what was filled before it.
void IdentifyProcessor(CpuIdSource& source, CpuRecord& record);

// The same without a fault guard, so without touching the signal handling of
// the process, for code loaded into a host program: on x86-64 no step can
// fault (CPUID always exists, the operating system always enables SSE state),
// so the XMM probe is left out and the SSE flags stand as reported.
void IdentifyProcessorInHost(CpuIdSource& source, CpuRecord& record);

// The target class of a filled record.
TargetClass ClassifyTarget(const CpuRecord& record);

// The running processor, through the system's CPUID source.
CpuIdResult QueryCpuId(std::uint32_t leaf);
bool CpuIdSupported();
bool FpuPresent();

// Fill the process-wide record and class from the running processor.
void IdentifyProcessor();
void ClassifyTarget();

// Module start-up: identifies the processor and classifies it, once.
void InitializeTamborelCPUID();
// The same for a library inside a host program, through IdentifyProcessorInHost.
void InitializeTamborelCPUIDInHost();

// The process-wide record and target class; all zero before initialisation.
const CpuRecord& ProcessorRecord();
TargetClass ProcessorTargetClass();

} // namespace sysinfo
