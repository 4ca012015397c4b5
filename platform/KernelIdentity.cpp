/*
 * Reads the kernel's release and version from uname() and the distribution's display name from an
 * os-release file. ReadDistributionName without arguments only chooses the file; the other
 * overload scans it line by line and falls back to a default name instead of failing.
 */
#include "platform/KernelIdentity.h"

#include <cerrno>
#include <fstream>
#include <sys/utsname.h>
#include <system_error>

namespace platform {
namespace {

constexpr const char* kDefaultDistributionName = "Linux";

// Values may be quoted with " or ' and use backslash escapes, as in a shell.
std::string UnquoteValue(const std::string& value)
{
    // Quotes are removed only as a matching pair, so a lone or mismatched quote stays in the
    // value.
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front())
        return value;
    std::string text;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        // The bound keeps the closing quote out: a backslash directly before it has nothing to
        // escape and is kept as text.
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        text += value[i];
    }
    return text;
}

} // namespace

KernelIdentity ReadKernelIdentity()
{
    utsname names{};
    if (::uname(&names) != 0)
        throw std::system_error(errno, std::system_category());
    return {names.release, names.version};
}

std::string ReadDistributionName(const std::filesystem::path& osRelease)
{
    std::ifstream file(osRelease);
    constexpr std::string_view kKey = "PRETTY_NAME=";
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(kKey)) {
            const std::string name = UnquoteValue(line.substr(kKey.size()));
            // The first matching line decides, even when its value is empty.
            return name.empty() ? kDefaultDistributionName : name;
        }
    }
    return kDefaultDistributionName;
}

std::string ReadDistributionName()
{
    std::error_code error;
    // The error_code overload does not throw; a failed check counts as absent and leads to the
    // second file.
    if (std::filesystem::exists("/etc/os-release", error))
        return ReadDistributionName("/etc/os-release");
    return ReadDistributionName("/usr/lib/os-release");
}

} // namespace platform
