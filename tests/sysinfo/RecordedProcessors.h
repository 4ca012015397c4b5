#pragma once

#include "sysinfo/CpuIdSource.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sysinfo_test {

struct RecordedProcessor {
    std::string name;
    std::map<std::uint32_t, sysinfo::CpuIdResult> leaves;
};

const std::vector<RecordedProcessor>& RecordedProcessors();
const RecordedProcessor& RecordedProcessorNamed(std::string_view name);

// The processor's name as a test name: its letters and digits
// ("Intel Pentium M (Dothan, 6D6)" gives "IntelPentiumMDothan6D6").
std::string ProcessorTestName(std::string_view name);

} // namespace sysinfo_test
