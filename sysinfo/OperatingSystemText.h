#pragma once

#include "platform/KernelIdentity.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sysinfo {

// The operating system's version record, laid out like the 148-byte record of
// the Windows version query.
struct OsVersionRecord {
    std::uint32_t size = 148;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    std::uint32_t platformId = 0;
    std::array<char, 128> servicePack{}; // zero-terminated
};

inline constexpr std::uint32_t kPlatformWindows9x = 1;
inline constexpr std::uint32_t kPlatformWindowsNT = 2;
// Our own id for a Linux kernel, far from the Windows ids.
inline constexpr std::uint32_t kPlatformLinux = 0x4C4E5800;

// The record of a Linux kernel: major, minor and build from the leading
// numbers of the release ("6.1.0-18-amd64" gives 6, 1, 0), the kernel's
// build text as the service-pack text, cut to fit.
OsVersionRecord LinuxVersionRecord(const platform::KernelIdentity& kernel);

// The system's name and line tag, then "major.minor.build) " and the
// service-pack text. The Linux line is named by distributionName.
std::string OperatingSystemText(const OsVersionRecord& record, std::string_view distributionName);

// The text of the running system. Raises std::system_error when the kernel
// cannot be queried.
std::string OperatingSystemText();

} // namespace sysinfo
