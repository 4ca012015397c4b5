/*
 * Looks up names for older processors in two fixed tables, one for Intel and one for AMD. The
 * vendor string selects the table, and a linear search then needs an exact match of family and
 * model. Nothing is approximated: an unlisted pair or another vendor gives an empty string.
 */
#include "sysinfo/LegacyProcessorName.h"

#include <array>

namespace sysinfo {
namespace {

// The name views a string literal, so rows own no memory and the tables can be constexpr.
struct LegacyName {
    std::uint32_t family;
    std::uint32_t model;
    std::string_view name;
};

// Several models may share a name, but a family and model pair should appear once, since the first
// match wins. Gaps are deliberate misses for the lookup: family 4, model 6 has no row and gives an
// empty name. The family 15 names carry no "Intel" prefix, unlike the others.
constexpr std::array kIntelNames = {
    LegacyName{4, 0, "Intel 486 DX"},
    LegacyName{4, 1, "Intel 486 DX"},
    LegacyName{4, 2, "Intel 486 SX"},
    LegacyName{4, 3, "Intel 486 DX/2"},
    LegacyName{4, 4, "Intel 486 SL"},
    LegacyName{4, 5, "Intel 486 SX/2"},
    LegacyName{4, 7, "Intel 486 DX/2-WB"},
    LegacyName{4, 8, "Intel 486 DX/4"},
    LegacyName{4, 9, "Intel 486 DX/4-WB"},
    LegacyName{5, 0, "Intel Pentium"},
    LegacyName{5, 1, "Intel Pentium"},
    LegacyName{5, 2, "Intel Pentium"},
    LegacyName{5, 4, "Intel Pentium MMX"},
    LegacyName{5, 7, "Intel Mobile Pentium"},
    LegacyName{5, 8, "Intel Mobile Pentium MMX"},
    LegacyName{6, 1, "Intel Pentium Pro"},
    LegacyName{6, 3, "Intel Pentium II [Klamath]"},
    LegacyName{6, 5, "Intel Pentium II [Deschutes]"},
    LegacyName{6, 6, "Intel Celeron [Mendocino]"},
    LegacyName{6, 7, "Intel Pentium III [Katmai]"},
    LegacyName{6, 8, "Intel Pentium III [Coppermine]"},
    LegacyName{6, 9, "Intel Pentium M [Banias]"},
    LegacyName{6, 10, "Intel Pentium III Xeon"},
    LegacyName{6, 11, "Intel Pentium III"},
    LegacyName{6, 13, "Intel Pentium M [Dothan]"},
    LegacyName{15, 0, "Pentium 4 [Willamette]"},
    LegacyName{15, 1, "Pentium 4 [Willamette]"},
    LegacyName{15, 2, "Pentium 4 [Northwood]"},
    LegacyName{15, 3, "Pentium 4 [Prescott]"},
    LegacyName{15, 4, "Pentium 4 [Prescott]"},
};

// Kept apart from the Intel table because the vendors reuse the same numbers: family 6, model 8 is
// a Thoroughbred Athlon here and a Coppermine Pentium III there.
constexpr std::array kAmdNames = {
    LegacyName{4, 3, "AMD 486 DX/2"},
    LegacyName{4, 7, "AMD 486 DX/2-WB"},
    LegacyName{4, 8, "AMD 486 DX/4"},
    LegacyName{4, 9, "AMD 486 DX/4-WB"},
    LegacyName{4, 14, "AMD Am5x86-WT"},
    LegacyName{4, 15, "AMD Am5x86-WB"},
    LegacyName{5, 0, "AMD K5/SSA5"},
    LegacyName{5, 1, "AMD K5"},
    LegacyName{5, 2, "AMD K5"},
    LegacyName{5, 3, "AMD K5"},
    LegacyName{5, 6, "AMD K6"},
    LegacyName{5, 7, "AMD K6"},
    LegacyName{5, 8, "AMD K6-2"},
    LegacyName{5, 9, "AMD K6-3"},
    LegacyName{5, 13, "AMD K6-2+ / K6-III+"},
    LegacyName{6, 0, "AMD Athlon"},
    LegacyName{6, 1, "AMD Athlon"},
    LegacyName{6, 2, "AMD Athlon"},
    LegacyName{6, 3, "AMD Duron"},
    LegacyName{6, 4, "AMD Athlon [Thunderbird]"},
    LegacyName{6, 6, "AMD Athlon [Palamino]"},
    LegacyName{6, 7, "AMD Duron [Morgan]"},
    LegacyName{6, 8, "AMD Athlon [Thoroughbred]"},
    LegacyName{6, 10, "AMD Athlon [Barton]"},
    LegacyName{15, 4, "AMD Athlon 64"},
    LegacyName{15, 5, "AMD Athlon 64 FX / Opteron"},
};

// The size is a template parameter because the two tables differ in length and std::array makes
// that part of the type.
template <std::size_t Size>
std::string FindName(const std::array<LegacyName, Size>& table, std::uint32_t family, std::uint32_t model)
{
    for (const LegacyName& row : table) {
        if (row.family == family && row.model == model)
            return std::string(row.name);
    }
    return {};
}

} // namespace

// The vendor string must match in full, including case. For example, "AuthenticAMD" with 5 and 8
// gives "AMD K6-2".
std::string LegacyProcessorName(std::string_view vendorString, std::uint32_t family, std::uint32_t model)
{
    if (vendorString == "GenuineIntel")
        return FindName(kIntelNames, family, model);
    if (vendorString == "AuthenticAMD")
        return FindName(kAmdNames, family, model);
    return {};
}

} // namespace sysinfo
