#include "platform/AtomicFile.h"

#include "platform/FileError.h"
#include "platform/FileTarget.h"
#include "platform/PendingTemporaryFile.h"
#include "platform/SideFileNames.h"

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace platform {
namespace {

constexpr const char* kWriting = "Cannot write";
constexpr const char* kReading = "Cannot read";

// Owns a descriptor; closing it on the way out of a failure ignores the
// result, since the failure is what gets reported.
class Descriptor {
public:
    Descriptor(FileCalls& calls, int fd) : calls_(calls), fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            calls_.Close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now; 0 or -1 with errno as close(2).
    int Close() { return calls_.Close(std::exchange(fd_, -1)); }

private:
    FileCalls& calls_;
    int fd_;
};

[[noreturn]] void RefuseKind(const char* operation, const std::filesystem::path& path, const struct stat& status,
                             const char* reason)
{
    if (S_ISDIR(status.st_mode))
        throw FileError(operation, path, EISDIR);
    throw FileError(operation, path, EINVAL, reason);
}

void WriteAll(FileCalls& calls, int fd, std::string_view data, const std::filesystem::path& path)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t written = calls.Write(fd, data.data() + done, data.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(kWriting, path, errno);
        }
        if (written == 0)
            throw FileError(kWriting, path, EIO);
        done += static_cast<std::size_t>(written);
    }
}

// Removes the file's temporary files whose creating process is gone. A
// leftover that cannot be listed or removed does this write no harm, so
// failures here are passed over.
void RemoveLeftovers(FileCalls& calls, int folder, const std::string& fileName)
{
    const int listing = calls.OpenAt(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (listing < 0)
        return;
    DIR* const entries = ::fdopendir(listing);
    if (entries == nullptr) {
        calls.Close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::optional<ProcessIdentity> creator = TemporaryFileCreator(fileName, entry->d_name);
        if (creator && ProcessIsGone(*creator))
            calls.UnlinkAt(folder, entry->d_name);
    }
    ::closedir(entries);
}

// The regular file a name leads to, or the name to create; refuses every
// other kind of file and a name whose links cannot be followed by name
// (a descriptor's link in /proc to a deleted file).
FileTarget ReplaceableTarget(const std::filesystem::path& path, FileCalls& calls)
{
    struct stat followed {};
    const bool exists = calls.Status(path.c_str(), followed) == 0;
    if (!exists && errno != ENOENT)
        throw FileError(kWriting, path, errno);
    if (exists && !S_ISREG(followed.st_mode))
        RefuseKind(kWriting, path, followed, kNotARegularFile);
    FileTarget target = FollowLinks(path, kWriting, calls);
    if (exists != target.exists ||
        (exists && (target.status.st_dev != followed.st_dev || target.status.st_ino != followed.st_ino)))
        throw FileError(kWriting, path, EINVAL, "Its links lead to no file name");
    return target;
}

void WriteInPlace(const std::filesystem::path& path, std::string_view data, FileCalls& calls)
{
    Descriptor device(calls, calls.Open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC, 0));
    if (device.Get() < 0)
        throw FileError(kWriting, path, errno);
    struct stat opened {};
    if (calls.FileStatus(device.Get(), opened) != 0)
        throw FileError(kWriting, path, errno);
    if (!S_ISFIFO(opened.st_mode) && !S_ISCHR(opened.st_mode))
        RefuseKind(kWriting, path, opened, kNotAFileForAReport);
    WriteAll(calls, device.Get(), data, path);
    if (device.Close() != 0)
        throw FileError(kWriting, path, errno);
}

// Writes at the descriptor's own offset, as a stream already open on it
// would (appending when it was opened to append); the descriptor stays open.
void WriteThroughDescriptor(int fd, const std::filesystem::path& path, std::string_view data, FileCalls& calls)
{
    struct stat opened {};
    if (calls.FileStatus(fd, opened) != 0)
        throw FileError(kWriting, path, errno);
    WriteAll(calls, fd, data, path);
}

// The folder a replacement of target writes its temporary file into.
std::filesystem::path FolderOf(const FileTarget& target)
{
    return target.path.has_parent_path() ? target.path.parent_path() : ".";
}

} // namespace

void CheckReplaceable(const std::filesystem::path& path, FileCalls& calls)
{
    const FileTarget target = ReplaceableTarget(path, calls);
    if (target.exists && calls.Access(path.c_str(), W_OK) != 0)
        throw FileError(kWriting, path, errno);
    const std::filesystem::path folder = FolderOf(target);
    struct stat status {};
    if (calls.Status(folder.c_str(), status) != 0) {
        const int error = errno;
        throw FileError(kWriting, path, error, error == ENOENT ? FolderMissing(folder) : "");
    }
    if (!S_ISDIR(status.st_mode))
        throw FileError(kWriting, path, ENOTDIR);
    if (calls.Access(folder.c_str(), W_OK | X_OK) != 0) {
        const int error = errno;
        throw FileError(kWriting, path, error, FolderNotWritable(folder));
    }
}

void CheckSavable(const std::filesystem::path& path, FileCalls& calls)
{
    if (OwnDescriptorNamed(path, calls))
        return;
    struct stat status {};
    if (calls.Status(path.c_str(), status) == 0 && (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))) {
        if (calls.Access(path.c_str(), W_OK) != 0)
            throw FileError(kWriting, path, errno);
        return;
    }
    CheckReplaceable(path, calls);
}

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view data, FileCalls& calls)
{
    const FileTarget target = ReplaceableTarget(path, calls);
    if (target.exists && calls.Access(path.c_str(), W_OK) != 0)
        throw FileError(kWriting, path, errno);

    const std::filesystem::path folderPath = FolderOf(target);
    const std::string fileName = target.path.filename().string();
    Descriptor folder(calls, calls.Open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (folder.Get() < 0)
        throw FileError(kWriting, path, errno);
    RemoveLeftovers(calls, folder.Get(), fileName);

    // A new file gets the usual mode through the umask; a replaced one keeps
    // its own, and its owner and group where this process may give them
    // (root, or an owner in the file's group), set before any byte is written.
    static std::atomic<unsigned> serial{0};
    std::string temporaryName = TemporaryFileName(fileName, CurrentProcess(), serial++);
    std::optional<PendingTemporaryFile> pending;
    try {
        pending.emplace(folder.Get(), temporaryName);
    } catch (const std::system_error& error) {
        throw FileError(kWriting, path, error.code().value(), error.what());
    }
    int fd = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fd = calls.OpenAt(folder.Get(), temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          target.exists ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST)
            break;
        temporaryName = TemporaryFileName(fileName, CurrentProcess(), serial++);
        pending->Rename(temporaryName);
    }
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES && calls.Access(folderPath.c_str(), W_OK) != 0)
            throw FileError(kWriting, path, error, FolderNotWritable(folderPath));
        throw FileError(kWriting, path, error);
    }
    Descriptor temporary(calls, fd);
    try {
        if (PendingTemporaryFile::Terminating())
            throw FileError(kWriting, path, EINTR);
        // The owner first: a change of owner clears the set-user-ID bits.
        if (target.exists && calls.ChangeOwner(fd, target.status.st_uid, target.status.st_gid) != 0 && errno != EPERM)
            throw FileError(kWriting, path, errno);
        if (target.exists && calls.ChangeMode(fd, target.status.st_mode & 07777) != 0)
            throw FileError(kWriting, path, errno);
        WriteAll(calls, fd, data, path);
        if (calls.Sync(fd) != 0)
            throw FileError("Cannot sync", path, errno);
        if (temporary.Close() != 0)
            throw FileError(kWriting, path, errno);
        if (calls.RenameAt(folder.Get(), temporaryName.c_str(), fileName.c_str()) != 0)
            throw FileError("Cannot replace", path, errno);
    } catch (...) {
        calls.UnlinkAt(folder.Get(), temporaryName.c_str());
        throw;
    }
    // The rename lasts only once the folder is on disk. File systems that
    // cannot sync a folder say EINVAL; nothing more can be done there.
    if (calls.Sync(folder.Get()) != 0 && errno != EINVAL)
        throw FileError("Cannot sync the folder of", path, errno);
}

void SaveFile(const std::filesystem::path& path, std::string_view data, FileCalls& calls)
{
    if (const std::optional<int> descriptor = OwnDescriptorNamed(path, calls)) {
        WriteThroughDescriptor(*descriptor, path, data, calls);
        return;
    }
    struct stat status {};
    if (calls.Status(path.c_str(), status) == 0 && !S_ISREG(status.st_mode)) {
        if (!S_ISFIFO(status.st_mode) && !S_ISCHR(status.st_mode))
            RefuseKind(kWriting, path, status, kNotAFileForAReport);
        WriteInPlace(path, data, calls);
        return;
    }
    ReplaceFileAtomically(path, data, calls);
}

std::string ReadWholeFile(const std::filesystem::path& path, FileCalls& calls)
{
    struct stat status {};
    if (calls.Status(path.c_str(), status) != 0)
        throw FileError(kReading, path, errno);
    if (!S_ISREG(status.st_mode))
        RefuseKind(kReading, path, status, kNotARegularFile);
    // Non-blocking, in case a FIFO took the file's place since the check.
    Descriptor file(calls, calls.Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (file.Get() < 0)
        throw FileError(kReading, path, errno);
    if (calls.FileStatus(file.Get(), status) != 0)
        throw FileError(kReading, path, errno);
    if (!S_ISREG(status.st_mode))
        RefuseKind(kReading, path, status, kNotARegularFile);
    std::string content;
    content.reserve(static_cast<std::size_t>(status.st_size) + 1);
    constexpr std::size_t kChunk = 1 << 16;
    for (;;) {
        const std::size_t used = content.size();
        content.resize(used + kChunk);
        const ssize_t got = calls.Read(file.Get(), content.data() + used, kChunk);
        if (got < 0) {
            if (errno == EINTR) {
                content.resize(used);
                continue;
            }
            throw FileError(kReading, path, errno);
        }
        content.resize(used + static_cast<std::size_t>(got));
        if (got == 0)
            return content;
    }
}

} // namespace platform
