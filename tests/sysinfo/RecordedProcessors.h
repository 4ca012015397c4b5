#pragma once

#include "sysinfo/CpuIdSource.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sysinfo::testing {

struct RecordedProcessor {
    std::string name;
    std::map<std::uint32_t, CpuIdResult> leaves;
};

const std::vector<RecordedProcessor>& RecordedProcessors();
const RecordedProcessor& RecordedProcessorNamed(std::string_view name);

} // namespace sysinfo::testing
