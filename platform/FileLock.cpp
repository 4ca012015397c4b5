#include "platform/FileLock.h"

#include "platform/FileError.h"
#include "platform/FileTarget.h"
#include "platform/SideFileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace platform {
namespace {

constexpr const char* kLocking = "Cannot lock";
// Making the lock file fails for the reasons writing the file would.
constexpr const char* kWriting = "Cannot write";

} // namespace

std::filesystem::path ExclusiveFileLock::LockFilePath(const std::filesystem::path& file, FileCalls& calls)
{
    const FileTarget target = FollowLinks(file, kLocking, calls);
    return target.path.parent_path() / LockFileName(target.path.filename().string());
}

ExclusiveFileLock::ExclusiveFileLock(const std::filesystem::path& file, FileCalls& calls) : calls_(calls), fd_(-1)
{
    const std::filesystem::path lockFile = LockFilePath(file, calls);
    // Read and write where allowed (a lock over NFS needs it); a lock file
    // another user created can still be locked through a read-only open.
    // No links followed and no blocking open, whatever took the name.
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    fd_ = calls.Open(lockFile.c_str(), O_RDWR | kFlags, 0666);
    if (fd_ < 0 && errno == EACCES)
        fd_ = calls.Open(lockFile.c_str(), O_RDONLY | kFlags, 0666);
    if (fd_ < 0) {
        const int error = errno;
        const std::filesystem::path folder = lockFile.parent_path();
        if (error == EACCES && calls.Access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)
            throw FileError(kWriting, file, error, FolderNotWritable(folder));
        throw FileError(kWriting, file, error);
    }
    const auto fail = [&](int error, const std::string& reason) {
        calls.Close(fd_);
        throw FileError(kLocking, file, error, reason);
    };
    struct stat status {};
    if (calls.FileStatus(fd_, status) != 0)
        fail(errno, {});
    if (!S_ISREG(status.st_mode))
        fail(EINVAL, "Its lock file \"" + lockFile.string() + "\" is not a regular file");
    while (calls.Lock(fd_, LOCK_EX) != 0)
        if (errno != EINTR)
            fail(errno, {});
}

ExclusiveFileLock::~ExclusiveFileLock()
{
    // Closing the last descriptor releases the lock.
    calls_.Close(fd_);
}

} // namespace platform
