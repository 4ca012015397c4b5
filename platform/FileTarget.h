#pragma once

#include "platform/FileCalls.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace platform {

// Where a file name finally leads: the name at the end of its chain of
// symbolic links (itself when it is none), and what is there.
struct FileTarget {
    std::filesystem::path path;
    bool exists = false;
    struct stat status {};
};

// True when both describe the same file: one device, one inode.
bool SameFile(const struct stat& a, const struct stat& b);

// Follows the links of name one by one, as the system would to open it, so
// that a file reached through links is replaced where it lies and the links
// stay. A name that leads nowhere yet (a missing file or a dangling link)
// gives the name that opening it for writing would create. Raises FileError
// with the operation given: for too many links, a link that cannot be read,
// or a folder on the way that cannot be searched.
FileTarget FollowLinks(const std::filesystem::path& name, const char* operation,
                       FileCalls& calls = SystemFileCalls());

// The descriptor of this process that name leads to, directly or through
// links (/dev/stdout, /dev/fd/N, /proc/self/fd/N): opening such a name anew
// would start a second file offset, and replacing it would orphan what the
// descriptor has written. None for every other name, and for one whose links
// cannot be followed (that is left to the write to report).
std::optional<int> OwnDescriptorNamed(const std::filesystem::path& name, FileCalls& calls = SystemFileCalls());

} // namespace platform
