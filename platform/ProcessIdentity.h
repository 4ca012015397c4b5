#pragma once

#include <cstdint>
#include <sys/types.h>

namespace platform {

// A process as other processes can recognise it later: its id and the
// moment it started (clock ticks after boot), so that a reused id is not
// taken for the process that held it before.
struct ProcessIdentity {
    pid_t pid = 0;
    std::uint64_t startTime = 0; // 0 when the system did not tell

    bool operator==(const ProcessIdentity&) const = default;
};

// This process.
ProcessIdentity CurrentProcess();

// The identity of the process that now has the id; its start time is 0
// when it cannot be read.
ProcessIdentity IdentityOf(pid_t pid);

} // namespace platform
