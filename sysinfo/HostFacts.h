#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sysinfo {

// One processor cache as the kernel describes it for the first processor.
struct CacheFacts {
    std::string type; // "Data", "Instruction" or "Unified"
    int level = 0;
    std::int64_t sizeBytes = 0;
    int sharingProcessors = 0; // logical processors that share it

    bool operator==(const CacheFacts&) const = default;
};

// The kernel's processor folder, /sys/devices/system/cpu; tests pass a folder of their own.
std::filesystem::path SystemProcessorFolder();

// The caches of processor 0 read from <folder>/cpu0/cache/index*/, in index
// order. Folders that cannot be read whole are left out; no folder gives none.
std::vector<CacheFacts> ReadCaches(const std::filesystem::path& processorFolder);

// True when some processor's frequency governor is anything but
// "performance", i.e. its clock may move; false when no governor is exposed
// (as in most virtual machines).
bool ReadFrequencyScaling(const std::filesystem::path& processorFolder);

// The machine's network name; empty when the system gives none.
std::string HostName();

// The run-queue averages over 1, 5 and 15 minutes; zeros when unavailable.
std::array<double, 3> LoadAverages();

} // namespace sysinfo
