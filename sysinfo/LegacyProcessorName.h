#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sysinfo {

// The name of an older Intel or AMD processor without a brand string, by
// vendor string and displayed family and model; empty when not listed.
std::string LegacyProcessorName(std::string_view vendorString, std::uint32_t family, std::uint32_t model);

} // namespace sysinfo
