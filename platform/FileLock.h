#pragma once

#include "platform/FileCalls.h"
#include "platform/PendingTemporaryFile.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// How long a lock is waited for before the waiter is told (onLongWait).
inline constexpr std::chrono::milliseconds kLockPatience{1000};

// An exclusive lock on a file, held for as long as this object lives and
// shared by every process that locks the same file this way: a read, change
// and replace of the file under it cannot interleave with another one.
//
// The lock is taken on a small hidden lock file beside the file the name
// finally leads to (links followed), not on the file itself, because a
// replacement gives the file a new inode and a lock on the old one would
// exclude nobody. The holder removes the lock file before it lets go, so
// nothing stays behind; a waiter that then gets the lock finds its lock
// file gone (or another in its place) and starts again on the one under the
// name. SIGINT, SIGTERM or SIGHUP while it is held removes it too. Waits as
// long as another process holds the lock, calling onLongWait once after
// kLockPatience. Raises FileError: "Cannot write" when the lock file cannot
// be made or opened (a missing or read-only folder), "Cannot lock" when the
// lock cannot be taken.
class ExclusiveFileLock {
public:
    explicit ExclusiveFileLock(const std::filesystem::path& file, FileCalls& calls = SystemFileCalls(),
                               const std::function<void()>& onLongWait = {});
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    // Where the lock file of a file lies while the lock is held.
    static std::filesystem::path LockFilePath(const std::filesystem::path& file, FileCalls& calls = SystemFileCalls());

private:
    FileCalls& calls_;
    int folder_;
    std::string name_;
    int fd_ = -1;
    std::optional<PendingTemporaryFile> pending_;
};

} // namespace platform
