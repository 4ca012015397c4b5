#pragma once

#include <filesystem>
#include <string>

namespace platform {

// What uname() reports about the running kernel.
struct KernelIdentity {
    std::string release; // e.g. "6.1.0-18-amd64"
    std::string version; // the build text, e.g. "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1"
};

// Throws std::system_error with the system's message when uname() fails.
KernelIdentity ReadKernelIdentity();

// PRETTY_NAME of an os-release file, unquoted. When the file is missing or
// does not name the system, "Linux", the default that os-release defines.
std::string ReadDistributionName(const std::filesystem::path& osRelease);

// PRETTY_NAME of /etc/os-release, or of /usr/lib/os-release where the first is absent.
std::string ReadDistributionName();

} // namespace platform
