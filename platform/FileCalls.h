#pragma once

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// The operating-system calls through which files are read, replaced, written
// in place and locked. Each one behaves as its system call does (result and
// errno), so a test overrides a single call to inject its failure.
class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual int OpenAt(int folder, const char* name, int flags, mode_t mode);
    virtual ssize_t Read(int fd, char* buffer, std::size_t size);
    virtual ssize_t Write(int fd, const char* data, std::size_t size);
    // lseek(2), SEEK_DATA and SEEK_HOLE included.
    virtual off_t Seek(int fd, off_t offset, int whence);
    // ftruncate(2).
    virtual int Truncate(int fd, off_t length);
    // A second descriptor of the same open file (F_DUPFD_CLOEXEC): a lock
    // taken through one is held until both are closed.
    virtual int Duplicate(int fd);
    virtual int ChangeMode(int fd, mode_t mode);
    // fchown(2).
    virtual int ChangeOwner(int fd, uid_t owner, gid_t group);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int RenameAt(int folder, const char* from, const char* to);
    virtual int UnlinkAt(int folder, const char* name);
    virtual int Access(const char* path, int mode);
    // stat(2), which follows links, and lstat(2), which does not.
    virtual int Status(const char* path, struct stat& status);
    virtual int LinkStatus(const char* path, struct stat& status);
    virtual int FileStatus(int fd, struct stat& status);
    // fstatat(2) without following a last link.
    virtual int LinkStatusAt(int folder, const char* name, struct stat& status);
    virtual ssize_t ReadLink(const char* path, char* buffer, std::size_t size);
    // flock(2).
    virtual int Lock(int fd, int operation);
};

// The calls as the system makes them.
FileCalls& SystemFileCalls();

} // namespace platform
