#pragma once

#include "platform/FileCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform_test {

// The file calls as a test names them.
enum class FileCall {
    OpenFolder, // the folder of a file being replaced
    Create,     // its temporary file
    ChangeOwner,
    ChangeMode,
    Write,
    Sync,
    Close, // of the temporary file
    Rename,
    SyncFolder,
    Open, // a file opened by name: read, written in place, or locked
    Read,
    Lock,
    Duplicate, // of the temporary file's descriptor, which keeps its lock
    Seek,      // over a file's holes, reading or writing
    Truncate,  // of a replacement that ends in a hole
};

// The system's file calls, with one of them failing with an error and
// write(2) replaceable by the test's own.
class FaultyFileCalls final : public platform::FileCalls {
public:
    FaultyFileCalls() = default;
    FaultyFileCalls(FileCall failing, int error) : failing_(failing), error_(error) {}

    std::function<ssize_t(int fd, const char* data, std::size_t size)> write;

    int Open(const char* path, int flags, mode_t mode) override
    {
        return Fails((flags & O_DIRECTORY) != 0 ? FileCall::OpenFolder : FileCall::Open)
                   ? -1
                   : FileCalls::Open(path, flags, mode);
    }
    int OpenAt(int folder, const char* name, int flags, mode_t mode) override
    {
        const bool creates = (flags & O_CREAT) != 0;
        if (creates && Fails(FileCall::Create))
            return -1;
        const int fd = FileCalls::OpenAt(folder, name, flags, mode);
        if (creates)
            temporary_ = fd;
        return fd;
    }
    ssize_t Read(int fd, char* buffer, std::size_t size) override
    {
        return Fails(FileCall::Read) ? -1 : FileCalls::Read(fd, buffer, size);
    }
    ssize_t Write(int fd, const char* data, std::size_t size) override
    {
        if (Fails(FileCall::Write))
            return -1;
        return write ? write(fd, data, size) : FileCalls::Write(fd, data, size);
    }
    int ChangeOwner(int fd, uid_t owner, gid_t group) override
    {
        return Fails(FileCall::ChangeOwner) ? -1 : FileCalls::ChangeOwner(fd, owner, group);
    }
    int ChangeMode(int fd, mode_t mode) override
    {
        return Fails(FileCall::ChangeMode) ? -1 : FileCalls::ChangeMode(fd, mode);
    }
    int Sync(int fd) override
    {
        struct stat status {};
        ::fstat(fd, &status);
        return Fails(S_ISDIR(status.st_mode) ? FileCall::SyncFolder : FileCall::Sync) ? -1 : FileCalls::Sync(fd);
    }
    int Close(int fd) override
    {
        // The descriptor is released either way, as close(2) does on failure.
        const int result = FileCalls::Close(fd);
        return fd == temporary_ && Fails(FileCall::Close) ? -1 : result;
    }
    int RenameAt(int folder, const char* from, const char* to) override
    {
        return Fails(FileCall::Rename) ? -1 : FileCalls::RenameAt(folder, from, to);
    }
    int Lock(int fd, int operation) override
    {
        return Fails(FileCall::Lock) ? -1 : FileCalls::Lock(fd, operation);
    }
    int Duplicate(int fd) override { return Fails(FileCall::Duplicate) ? -1 : FileCalls::Duplicate(fd); }
    off_t Seek(int fd, off_t offset, int whence) override
    {
        return Fails(FileCall::Seek) ? -1 : FileCalls::Seek(fd, offset, whence);
    }
    int Truncate(int fd, off_t length) override
    {
        return Fails(FileCall::Truncate) ? -1 : FileCalls::Truncate(fd, length);
    }

private:
    bool Fails(FileCall call)
    {
        if (call != failing_)
            return false;
        errno = error_;
        return true;
    }

    std::optional<FileCall> failing_;
    int error_ = 0;
    int temporary_ = -1;
};

} // namespace platform_test
