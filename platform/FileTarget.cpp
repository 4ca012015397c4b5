#include "platform/FileTarget.h"

#include "platform/FileError.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <string>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

// The limit the kernel itself applies before ELOOP.
constexpr int kMaximumLinks = 40;

// The descriptor number when name is an entry of this process's descriptor
// folder in /proc (reached as /proc/self/fd, /dev/fd or a thread's folder).
std::optional<int> DescriptorEntry(const std::filesystem::path& name)
{
    const std::string number = name.filename().string();
    int descriptor = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), descriptor);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || descriptor < 0)
        return std::nullopt;
    std::error_code unresolved;
    const std::filesystem::path folder =
        std::filesystem::canonical(name.has_parent_path() ? name.parent_path() : ".", unresolved);
    if (unresolved || folder.filename() != "fd")
        return std::nullopt;
    const std::filesystem::path self = "/proc/" + std::to_string(::getpid());
    const std::filesystem::path owner = folder.parent_path();
    if (owner == self || owner.parent_path() == self / "task")
        return descriptor;
    return std::nullopt;
}

} // namespace

FileTarget FollowLinks(const std::filesystem::path& name, const char* operation, FileCalls& calls)
{
    FileTarget target;
    target.path = name;
    for (int links = 0; links <= kMaximumLinks; ++links) {
        if (calls.LinkStatus(target.path.c_str(), target.status) != 0) {
            if (errno != ENOENT)
                throw FileError(operation, name, errno);
            target.exists = false;
            return target;
        }
        if (!S_ISLNK(target.status.st_mode)) {
            target.exists = true;
            return target;
        }
        std::string destination(PATH_MAX, '\0');
        const ssize_t length = calls.ReadLink(target.path.c_str(), destination.data(), destination.size());
        if (length < 0)
            throw FileError(operation, name, errno);
        if (static_cast<std::size_t>(length) == destination.size())
            throw FileError(operation, name, ENAMETOOLONG);
        destination.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(destination);
        target.path = next.is_absolute() ? next : target.path.parent_path() / next;
    }
    throw FileError(operation, name, ELOOP);
}

std::optional<int> OwnDescriptorNamed(const std::filesystem::path& name, FileCalls& calls)
{
    std::filesystem::path hop = name;
    for (int links = 0; links <= kMaximumLinks; ++links) {
        if (const std::optional<int> descriptor = DescriptorEntry(hop))
            return descriptor;
        struct stat status {};
        if (calls.LinkStatus(hop.c_str(), status) != 0 || !S_ISLNK(status.st_mode))
            return std::nullopt;
        std::string destination(PATH_MAX, '\0');
        const ssize_t length = calls.ReadLink(hop.c_str(), destination.data(), destination.size());
        if (length < 0 || static_cast<std::size_t>(length) == destination.size())
            return std::nullopt;
        destination.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(destination);
        hop = next.is_absolute() ? next : hop.parent_path() / next;
    }
    return std::nullopt;
}

} // namespace platform
