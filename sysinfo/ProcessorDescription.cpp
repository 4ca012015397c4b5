/*
 * Builds a one-line description of the processor from its CPUID leaves, a measured clock rate and
 * the processor counts. Leaf 0 is read first, since its vendor and highest leaf decide what is
 * asked afterwards. Small helpers turn signature, brand and counts into text, and the function
 * that takes the sources joins the pieces. The overload without arguments runs the same path on
 * the machine's own sources.
 */
#include "sysinfo/ProcessorDescription.h"

#include "sysinfo/LegacyProcessorName.h"
#include "sysinfo/ProcessorCounts.h"
#include "sysinfo/TamborelCPUID.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace sysinfo {
namespace {

constexpr std::uint32_t kHighestExtendedLeaf = 0x80000000;
constexpr std::uint32_t kLastBrandLeaf = 0x80000004;

// The fields of leaf 1 EAX as the description shows them: for family 15 the
// extended family and model stand beside the base values in hexadecimal.
struct SignatureFields {
    std::uint32_t type;
    std::uint32_t family;
    std::uint32_t model;
    std::uint32_t stepping;
    // Kept apart because family no longer equals 15 once a nonzero extended family is added, yet
    // the text layout depends on the base value.
    bool baseFamily15;
};

SignatureFields ReadSignatureFields(std::uint32_t signature)
{
    SignatureFields fields{RegisterBits(signature, 12, 2), RegisterBits(signature, 8, 4), RegisterBits(signature, 4, 4), RegisterBits(signature, 0, 4),
                           false};
    // Signature 0x00100F42 has base family 15 and extended family 1, so family becomes 15 + 16 =
    // 31 and prints as 01F. CpuRecord adds the extended family without the factor 16 and holds 16
    // for the same signature.
    if (fields.family == 15) {
        fields.baseFamily15 = true;
        fields.family = 15 + 16 * RegisterBits(signature, 20, 8);
        fields.model += 16 * RegisterBits(signature, 16, 4);
    }
    return fields;
}

std::string IdentificationText(const std::string& vendorString, const SignatureFields& fields)
{
    // The wide pattern fits the largest sums: 15 + 16 x 255 is FFF and 15 + 16 x 15 is FF.
    const char* pattern = fields.baseFamily15 ? "%s, type %.1X, family %.3X, model %.2X, stepping %.1X"
                                              : "%s, type %.1X, family %.1X, model %.1X, stepping %.1X";
    char text[128];
    std::snprintf(text, sizeof text, pattern, vendorString.c_str(), fields.type, fields.family, fields.model,
                  fields.stepping);
    return text;
}

// Leaves 0x80000002 to 0x80000004, cut at the first zero byte, leading blanks and control codes removed.
std::string BrandString(CpuIdSource& cpuid)
{
    std::array<char, 48> bytes{};
    for (std::uint32_t part = 0; part < 3; ++part) {
        const CpuIdResult result = cpuid.QueryCpuId(0x80000002 + part);
        const std::array<std::uint32_t, 4> registers = {result.eax, result.ebx, result.ecx, result.edx};
        std::memcpy(bytes.data() + 16 * part, registers.data(), 16);
    }
    // The text may fill all 48 bytes with no zero at the end, so the length is bounded.
    std::string brand(bytes.data(), ::strnlen(bytes.data(), bytes.size()));
    std::size_t first = 0;
    // The cast keeps bytes above 127 from comparing as negative and being stripped as blanks.
    while (first < brand.size() && static_cast<unsigned char>(brand[first]) <= 32)
        ++first;
    return brand.substr(first);
}

std::string CountsText(const ProcessorCounts& counts, std::uint32_t packages)
{
    std::string suffix;
    if (counts.logicalProcessors <= 1)
        return suffix;
    if (counts.threadsPerCore > 1)
        suffix += ", " + std::to_string(counts.logicalProcessors) + " logical CPUs";
    // Cores are counted for the whole system: 8 logical processors at 2 threads per core give 4.
    // threadsPerCore must not be 0 here; the counting functions turn 0 into 1.
    if (counts.coresPerPackage > 1)
        suffix += ", " + std::to_string(counts.logicalProcessors / counts.threadsPerCore) + " CPU cores";
    suffix += ", " + std::to_string(packages) + " physical CPUs";
    return suffix;
}

} // namespace

ProcessorDescriptionSources SystemProcessorDescriptionSources()
{
    // The values must follow the member order of the struct, which holds references and owns none
    // of these objects.
    return {SystemCpuIdSource(), platform::SystemCounter(), SystemTimeStampCounter(), platform::SystemThreads(),
            platform::SystemLocale(), ProcessClockRateCache()};
}

std::string ProcessorDescription(const ProcessorDescriptionSources& sources)
{
    CpuIdSource& cpuid = sources.cpuid;
    std::string text;
    const CpuIdResult leaf0 = cpuid.QueryCpuId(0);
    const std::string vendorString = VendorString(leaf0);
    const double megahertz = MeasureClockRate(sources.counter, sources.timeStamps, sources.clockRate) / 1'000'000.0;
    if (leaf0.eax >= 1) {
        const SignatureFields fields = ReadSignatureFields(cpuid.QueryCpuId(1).eax);
        text = IdentificationText(vendorString, fields);
        // The brand text spans three leaves, so it is used only if the last of them is covered.
        if (cpuid.QueryCpuId(kHighestExtendedLeaf).eax >= kLastBrandLeaf) {
            text = BrandString(cpuid) + " (" + text + ")";
        } else {
            const std::string name = LegacyProcessorName(vendorString, fields.family, fields.model);
            if (!name.empty())
                text = name + " (" + text + ")";
        }
    }
    const ProcessorCounts counts = vendorString == "AuthenticAMD" ? CountProcessorsAmd(cpuid, sources.threads)
                                                                  : CountProcessorsOther(cpuid, sources.threads);
    // Packages are counted from the processors' own ids: dividing the logical
    // processors by the per-package counts of the leaves rounds to 0 where a
    // package has fewer processors than ids.
    const std::uint32_t packages =
        counts.logicalProcessors > 1 ? CountPackages(counts, cpuid, sources.threads) : 1;
    return text + ", " + platform::FormatOneDecimal(megahertz, sources.locale.DecimalSeparator()) + " MHz" +
           CountsText(counts, packages);
}

std::string ProcessorDescription()
{
    return ProcessorDescription(SystemProcessorDescriptionSources());
}

} // namespace sysinfo
