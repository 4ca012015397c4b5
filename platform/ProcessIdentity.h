#pragma once

#include <cstdint>
#include <sys/types.h>

namespace platform {

// A process as its file names record it: its id and the moment it started
// (clock ticks after boot), so that its names differ from those of an
// earlier process that had the same id.
struct ProcessIdentity {
    pid_t pid = 0;
    std::uint64_t startTime = 0; // 0 when the system did not tell

    bool operator==(const ProcessIdentity&) const = default;
};

// This process; its start time is 0 when it cannot be read.
ProcessIdentity CurrentProcess();

} // namespace platform
