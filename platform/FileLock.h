#pragma once

#include "platform/FileCalls.h"

#include <filesystem>

namespace platform {

// An exclusive lock on a file, held for as long as this object lives and
// shared by every process that locks the same file this way: a read, change
// and replace of the file under it cannot interleave with another one.
//
// The lock is taken on a small hidden lock file beside the file the name
// finally leads to (links followed), not on the file itself, because a
// replacement gives the file a new inode and a lock on the old one would
// exclude nobody. The lock file is left in place: removing it could let two
// processes lock different inodes of the same name. Waits as long as another
// process holds the lock. Raises FileError: "Cannot write" when the lock
// file cannot be made or opened (a missing or read-only folder), "Cannot
// lock" when the lock cannot be taken.
class ExclusiveFileLock {
public:
    explicit ExclusiveFileLock(const std::filesystem::path& file, FileCalls& calls = SystemFileCalls());
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    // Where the lock file of a file lies.
    static std::filesystem::path LockFilePath(const std::filesystem::path& file, FileCalls& calls = SystemFileCalls());

private:
    FileCalls& calls_;
    int fd_;
};

} // namespace platform
