/*
 * Formats an operating-system version record as one line of text. On the running system,
 * LinuxVersionRecord first turns the kernel's release and version strings into such a record.
 * OperatingSystemText then joins a name and an opened parenthesis from NameAndTag with the version
 * numbers and the service-pack text.
 */
#include "sysinfo/OperatingSystemText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace sysinfo {
namespace {

struct WindowsName {
    std::uint32_t major;
    std::uint32_t minor;
    const char* name;
};

// Matched on both numbers; a version not listed leaves the name empty.
constexpr WindowsName kNtNames[] = {
    {3, 51, "Windows NT 3.51"},    {4, 0, "Windows NT 4.0"}, {5, 0, "Windows 2000"},
    {5, 1, "Windows XP"},          {5, 2, "Windows Server 2003"}, {6, 0, "Windows Vista"},
};

// The number at the front of text, advancing past it and one following dot.
std::uint32_t TakeNumber(std::string_view& text)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On failure the text is left as it is, and the missing number counts as 0.
    if (error != std::errc{})
        return 0;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    // Without a dot the rest is dropped, so later calls give 0. "5.10.0-8" yields 5, 10, 0, and
    // "6.1-rc3" yields 6, 1, 0 rather than taking the 3.
    if (!text.empty() && text.front() == '.')
        text.remove_prefix(1);
    else
        text = {};
    return value;
}

std::string NameAndTag(const OsVersionRecord& record, std::string_view distributionName)
{
    std::string text;
    switch (record.platformId) {
    case kPlatformWindowsNT:
        for (const WindowsName& row : kNtNames) {
            if (row.major == record.majorVersion && row.minor == record.minorVersion) {
                text = row.name;
                // Leaves only the loop; the return below ends the case.
                break;
            }
        }
        // The parenthesis stays open here; OperatingSystemText appends the numbers and closes it,
        // as in "Windows XP (NT.5.1.2600) ".
        return text + " (NT.";
    case kPlatformWindows9x:
        if (record.majorVersion == 4) {
            if (record.minorVersion == 0)
                text = "Windows 95";
            else if (record.minorVersion == 10)
                text = "Windows 98";
            else if (record.minorVersion == 90)
                text = "Windows Me";
        }
        return text + " (9x.";
    case kPlatformLinux:
        return std::string(distributionName) + " (Linux.";
    default:
        return text;
    }
}

} // namespace

OsVersionRecord LinuxVersionRecord(const platform::KernelIdentity& kernel)
{
    OsVersionRecord record;
    record.platformId = kPlatformLinux;
    std::string_view release = kernel.release;
    // The three calls must stay in this order, since each one consumes its part of release.
    record.majorVersion = TakeNumber(release);
    record.minorVersion = TakeNumber(release);
    record.buildNumber = TakeNumber(release);
    // A longer kernel version text is cut to one byte less than the field, whose last byte is not
    // written.
    const std::size_t length = std::min(kernel.version.size(), record.servicePack.size() - 1);
    std::memcpy(record.servicePack.data(), kernel.version.data(), length);
    return record;
}

std::string OperatingSystemText(const OsVersionRecord& record, std::string_view distributionName)
{
    // The bounded search stops at the field's end, so a field filled without a terminator is not
    // read past.
    const std::size_t servicePackLength = ::strnlen(record.servicePack.data(), record.servicePack.size());
    return NameAndTag(record, distributionName) + std::to_string(record.majorVersion) + "." +
           std::to_string(record.minorVersion) + "." + std::to_string(record.buildNumber) + ") " +
           std::string(record.servicePack.data(), servicePackLength);
}

std::string OperatingSystemText()
{
    return OperatingSystemText(LinuxVersionRecord(platform::ReadKernelIdentity()), platform::ReadDistributionName());
}

} // namespace sysinfo
