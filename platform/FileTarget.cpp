/*
 * Resolves symbolic links by hand, one hop per loop pass, through the FileCalls it is given.
 * FollowLinks walks to the name where a replacement has to land and throws when the walk fails;
 * OwnDescriptorNamed makes a similar walk, but tests each hop for a descriptor entry first and
 * answers with nothing on failure. Both take the next hop from LinkDestination, which hands errors
 * back as an errno value so that each caller can treat them its own way.
 */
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
    // The whole name has to be a number: "12" passes, "12a" leaves characters unread, and "-1"
    // parses but is refused as negative.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || descriptor < 0)
        return std::nullopt;
    std::error_code unresolved;
    // Only the folder is resolved, which turns /dev/fd or /proc/self/fd into /proc/<pid>/fd for
    // the comparison below. Resolving the entry itself would lose the descriptor number.
    const std::filesystem::path folder =
        std::filesystem::canonical(name.has_parent_path() ? name.parent_path() : ".", unresolved);
    if (unresolved || folder.filename() != "fd")
        return std::nullopt;
    const std::filesystem::path self = "/proc/" + std::to_string(::getpid());
    const std::filesystem::path owner = folder.parent_path();
    // A thread's folder is /proc/<pid>/task/<tid>/fd, so there the owner's parent is compared.
    if (owner == self || owner.parent_path() == self / "task")
        return descriptor;
    return std::nullopt;
}

// Where the symbolic link at link points, a relative destination taken from
// the link's folder; on a failed read, error holds its errno.
std::filesystem::path LinkDestination(const std::filesystem::path& link, FileCalls& calls, int& error)
{
    std::string destination(PATH_MAX, '\0');
    const ssize_t length = calls.ReadLink(link.c_str(), destination.data(), destination.size());
    if (length < 0) {
        error = errno;
        return {};
    }
    // readlink cuts a long destination without an error, so a completely filled buffer may hold
    // only part of it.
    if (static_cast<std::size_t>(length) == destination.size()) {
        error = ENAMETOOLONG;
        return {};
    }
    error = 0;
    destination.resize(static_cast<std::size_t>(length));
    const std::filesystem::path next(destination);
    // A link /a/b holding "c" leads to /a/c, whatever the current directory is.
    return next.is_absolute() ? next : link.parent_path() / next;
}

} // namespace

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

FileTarget FollowLinks(const std::filesystem::path& name, const char* operation, FileCalls& calls)
{
    FileTarget target;
    target.path = name;
    // The bound is inclusive because the last pass only looks at what the 40th link led to; if
    // that is a link too, the loop ends in ELOOP.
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
        int error = 0;
        target.path = LinkDestination(target.path, calls, error);
        if (error != 0)
            throw FileError(operation, name, error);
    }
    throw FileError(operation, name, ELOOP);
}

std::optional<int> OwnDescriptorNamed(const std::filesystem::path& name, FileCalls& calls)
{
    std::filesystem::path hop = name;
    for (int links = 0; links <= kMaximumLinks; ++links) {
        // Tested before the hop is read as a link: descriptor entries are links themselves, and
        // following one would lead past the number to the open file.
        if (const std::optional<int> descriptor = DescriptorEntry(hop))
            return descriptor;
        struct stat status {};
        if (calls.LinkStatus(hop.c_str(), status) != 0 || !S_ISLNK(status.st_mode))
            return std::nullopt;
        int error = 0;
        hop = LinkDestination(hop, calls, error);
        if (error != 0)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace platform
