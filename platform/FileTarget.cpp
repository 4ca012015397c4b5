#include "platform/FileTarget.h"

#include "platform/FileError.h"

#include <cerrno>
#include <climits>
#include <string>

namespace platform {
namespace {

// The limit the kernel itself applies before ELOOP.
constexpr int kMaximumLinks = 40;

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

} // namespace platform
