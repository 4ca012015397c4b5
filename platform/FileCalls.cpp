/*
 * Forwards each virtual call to one system call without retrying, checking or translating, so the
 * result and errno reach the caller as the system set them. Interrupted calls, short reads and
 * short writes are therefore the caller's to handle. The objects hold no state, and
 * SystemFileCalls hands out one shared instance.
 */
#include "platform/FileCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

int FileCalls::Open(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

int FileCalls::OpenAt(int folder, const char* name, int flags, mode_t mode)
{
    return ::openat(folder, name, flags, mode);
}

ssize_t FileCalls::Read(int fd, char* buffer, std::size_t size)
{
    return ::read(fd, buffer, size);
}

ssize_t FileCalls::Write(int fd, const char* data, std::size_t size)
{
    return ::write(fd, data, size);
}

off_t FileCalls::Seek(int fd, off_t offset, int whence)
{
    return ::lseek(fd, offset, whence);
}

int FileCalls::Truncate(int fd, off_t length)
{
    return ::ftruncate(fd, length);
}

int FileCalls::Duplicate(int fd)
{
    // Plain dup(2) would leave the copy open across an exec; the 0 lets it take the lowest free
    // number.
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

int FileCalls::ChangeMode(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

int FileCalls::ChangeOwner(int fd, uid_t owner, gid_t group)
{
    return ::fchown(fd, owner, group);
}

int FileCalls::Sync(int fd)
{
    return ::fsync(fd);
}

int FileCalls::Close(int fd)
{
    return ::close(fd);
}

int FileCalls::RenameAt(int folder, const char* from, const char* to)
{
    // One folder descriptor serves both names, so plain names stay in that folder even if its path
    // changes meanwhile.
    return ::renameat(folder, from, folder, to);
}

int FileCalls::UnlinkAt(int folder, const char* name)
{
    return ::unlinkat(folder, name, 0);
}

int FileCalls::Access(const char* path, int mode)
{
    return ::access(path, mode);
}

int FileCalls::Status(const char* path, struct stat& status)
{
    return ::stat(path, &status);
}

int FileCalls::LinkStatus(const char* path, struct stat& status)
{
    return ::lstat(path, &status);
}

int FileCalls::FileStatus(int fd, struct stat& status)
{
    return ::fstat(fd, &status);
}

int FileCalls::LinkStatusAt(int folder, const char* name, struct stat& status)
{
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW);
}

ssize_t FileCalls::ReadLink(const char* path, char* buffer, std::size_t size)
{
    // No terminating null is added: the result is the only length, and one equal to size may mean
    // a cut target.
    return ::readlink(path, buffer, size);
}

int FileCalls::Lock(int fd, int operation)
{
    return ::flock(fd, operation);
}

FileCalls& SystemFileCalls()
{
    static FileCalls calls;
    return calls;
}

} // namespace platform
