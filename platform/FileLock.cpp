#include "platform/FileLock.h"

#include "platform/FileError.h"
#include "platform/FileTarget.h"
#include "platform/SideFileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

namespace platform {
namespace {

constexpr const char* kLocking = "Cannot lock";
// Making the lock file fails for the reasons writing the file would.
constexpr const char* kWriting = "Cannot write";
// How often a lock held by another process is tried again until the
// patience runs out; after that the wait blocks.
constexpr std::chrono::milliseconds kRetryStep{20};

// Waits for the lock on fd, telling onLongWait once (told is shared by the
// attempts of one lock) when the wait outlasts the patience. 0 or errno.
int TakeLock(FileCalls& calls, int fd, const std::function<void()>& onLongWait, bool& told,
             std::chrono::steady_clock::time_point waitStart)
{
    while (!told) {
        if (calls.Lock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return errno;
        if (std::chrono::steady_clock::now() - waitStart >= kLockPatience) {
            told = true;
            if (onLongWait)
                onLongWait();
        } else {
            std::this_thread::sleep_for(kRetryStep);
        }
    }
    while (calls.Lock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

} // namespace

std::filesystem::path ExclusiveFileLock::LockFilePath(const std::filesystem::path& file, FileCalls& calls)
{
    const FileTarget target = FollowLinks(file, kLocking, calls);
    return target.path.parent_path() / LockFileName(target.path.filename().string());
}

ExclusiveFileLock::ExclusiveFileLock(const std::filesystem::path& file, FileCalls& calls,
                                     const std::function<void()>& onLongWait)
    : calls_(calls), folder_(-1)
{
    const std::filesystem::path lockFile = LockFilePath(file, calls);
    const std::filesystem::path folder = lockFile.parent_path().empty() ? "." : lockFile.parent_path();
    name_ = lockFile.filename().string();
    folder_ = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder_ < 0)
        throw FileError(kWriting, file, errno);
    const auto fail = [&](const char* operation, int error, const std::string& reason) {
        if (fd_ >= 0)
            calls.Close(fd_);
        calls.Close(folder_);
        throw FileError(operation, file, error, reason);
    };
    bool told = false;
    const auto waitStart = std::chrono::steady_clock::now();
    for (;;) {
        // Read and write where allowed (a lock over NFS needs it); a lock
        // file another user created can still be locked through a read-only
        // open. No links followed and no blocking open, whatever took the name.
        constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        fd_ = calls.OpenAt(folder_, name_.c_str(), O_RDWR | kFlags, 0666);
        if (fd_ < 0 && errno == EACCES)
            fd_ = calls.OpenAt(folder_, name_.c_str(), O_RDONLY | kFlags, 0666);
        if (fd_ < 0) {
            const int error = errno;
            if (error == EACCES && calls.Access(folder.c_str(), W_OK) != 0)
                fail(kWriting, error, FolderNotWritable(lockFile.parent_path()));
            fail(kWriting, error, {});
        }
        struct stat locked {};
        if (calls.FileStatus(fd_, locked) != 0)
            fail(kLocking, errno, {});
        if (!S_ISREG(locked.st_mode))
            fail(kLocking, EINVAL, "Its lock file \"" + lockFile.string() + "\" is not a regular file");
        if (const int error = TakeLock(calls, fd_, onLongWait, told, waitStart); error != 0)
            fail(kLocking, error, {});
        // The holder before this one removes its lock file before letting
        // go: only the file still under the name excludes the others.
        struct stat named {};
        const bool present = calls.LinkStatusAt(folder_, name_.c_str(), named) == 0;
        if (present && SameFile(named, locked))
            break;
        if (!present && errno != ENOENT)
            fail(kLocking, errno, {});
        calls.Close(fd_);
        fd_ = -1;
    }
    try {
        pending_.emplace(folder_, name_);
    } catch (const std::system_error& error) {
        calls.UnlinkAt(folder_, name_.c_str());
        fail(kWriting, error.code().value(), error.what());
    }
}

ExclusiveFileLock::~ExclusiveFileLock()
{
    // Removed while still held, so nobody can lock it as the name's file
    // any more; closing the last descriptor then releases the lock.
    calls_.UnlinkAt(folder_, name_.c_str());
    pending_.reset();
    calls_.Close(fd_);
    calls_.Close(folder_);
}

} // namespace platform
