#include "platform/AtomicFile.h"

#include "platform/FileError.h"
#include "platform/FileTarget.h"
#include "platform/PendingTemporaryFile.h"
#include "platform/SideFileNames.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <utility>

namespace platform {
namespace {

constexpr const char* kWriting = "Cannot write";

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
    // Takes over another descriptor, closing the one held.
    void Reset(int fd)
    {
        if (fd_ >= 0)
            calls_.Close(fd_);
        fd_ = fd;
    }

private:
    FileCalls& calls_;
    int fd_;
};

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

// True when name in folder is still the file open as fd.
bool StillNamed(FileCalls& calls, int folder, const char* name, int fd)
{
    struct stat opened {};
    struct stat named {};
    return calls.FileStatus(fd, opened) == 0 && calls.LinkStatusAt(folder, name, named) == 0 &&
           SameFile(opened, named);
}

// Removes the file's temporary files that nobody is writing: their writers
// hold a lock on them, so one whose lock can be taken is a leftover. One
// that cannot be opened or locked (another user's, a file system without
// locks) stays. A leftover that cannot be listed or removed does this write
// no harm, so failures here are passed over.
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
        if (!IsTemporaryFileOf(fileName, entry->d_name))
            continue;
        Descriptor leftover(calls, calls.OpenAt(folder, entry->d_name,
                                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
        if (leftover.Get() >= 0 && calls.Lock(leftover.Get(), LOCK_EX | LOCK_NB) == 0 &&
            StillNamed(calls, folder, entry->d_name, leftover.Get()))
            calls.UnlinkAt(folder, entry->d_name);
    }
    ::closedir(entries);
}

// Creates a temporary file for fileName and locks it, under a new name for
// each attempt: a name taken (also by an instance in another PID namespace,
// where process ids repeat), or one a cleaner removed between creation and
// lock, is given up. Where the file system has no locks the file is written
// unlocked, and no cleaner removes it. The descriptor, or -1 with errno.
int CreateLockedTemporary(FileCalls& calls, int folder, const std::string& fileName, const ProcessIdentity& self,
                          mode_t mode, PendingTemporaryFile& pending, std::string& temporaryName)
{
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName = TemporaryFileName(fileName, self, serial++);
        pending.Rename(temporaryName);
        const int fd = calls.OpenAt(folder, temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (calls.Lock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK)
                return fd;
        } else if (StillNamed(calls, folder, temporaryName.c_str(), fd)) {
            return fd;
        }
        calls.Close(fd);
    }
    errno = EEXIST;
    return -1;
}

// The regular file a name leads to, or the name to create; refuses every
// other kind of file and a name whose links cannot be followed by name
// (a descriptor's link in /proc to a deleted file). Another writer that
// replaces the file between the two looks gives the file a new inode, so a
// mismatch is looked at again before it is believed.
FileTarget ReplaceableTarget(const std::filesystem::path& path, FileCalls& calls)
{
    constexpr int kLooks = 8;
    for (int look = 1;; ++look) {
        struct stat followed {};
        const bool exists = calls.Status(path.c_str(), followed) == 0;
        if (!exists && errno != ENOENT)
            throw FileError(kWriting, path, errno);
        if (exists && !S_ISREG(followed.st_mode))
            RefuseKind(kWriting, path, followed.st_mode, kNotARegularFile);
        FileTarget target = FollowLinks(path, kWriting, calls);
        if (exists == target.exists && (!exists || SameFile(target.status, followed)))
            return target;
        if (look == kLooks)
            throw FileError(kWriting, path, EINVAL, "Its links lead to no file name");
    }
}

// The same, refusing an existing file this process could not open for
// writing (access(W_OK), so root keeps its rights).
FileTarget WritableTarget(const std::filesystem::path& path, FileCalls& calls)
{
    FileTarget target = ReplaceableTarget(path, calls);
    if (target.exists && calls.Access(path.c_str(), W_OK) != 0)
        throw FileError(kWriting, path, errno);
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
        RefuseKind(kWriting, path, opened.st_mode, kNotAFileForAReport);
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
    const std::filesystem::path folder = FolderOf(WritableTarget(path, calls));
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

namespace {

// How SaveFile writes where path leads.
struct SaveTarget {
    enum class Way { ThroughDescriptor, InPlace, Replaced } way;
    int descriptor = -1; // for ThroughDescriptor
};

// The one classification of a save's target, for the save and its check:
// raises for a kind that is never written (a socket, a folder).
SaveTarget SaveTargetOf(const std::filesystem::path& path, FileCalls& calls)
{
    if (const std::optional<int> descriptor = OwnDescriptorNamed(path, calls))
        return {SaveTarget::Way::ThroughDescriptor, *descriptor};
    struct stat status {};
    if (calls.Status(path.c_str(), status) == 0 && !S_ISREG(status.st_mode)) {
        if (!S_ISFIFO(status.st_mode) && !S_ISCHR(status.st_mode))
            RefuseKind(kWriting, path, status.st_mode, kNotAFileForAReport);
        return {SaveTarget::Way::InPlace};
    }
    return {SaveTarget::Way::Replaced};
}

} // namespace

void CheckSavable(const std::filesystem::path& path, FileCalls& calls)
{
    switch (SaveTargetOf(path, calls).way) {
    case SaveTarget::Way::ThroughDescriptor:
        return;
    case SaveTarget::Way::InPlace:
        if (calls.Access(path.c_str(), W_OK) != 0)
            throw FileError(kWriting, path, errno);
        return;
    case SaveTarget::Way::Replaced:
        CheckReplaceable(path, calls);
        return;
    }
}

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view data, FileCalls& calls)
{
    ReplaceFileAtomically(path, [data](ReplacementContent& content) { content.Append(data); }, calls);
}

void ReplaceFileAtomically(const std::filesystem::path& path,
                           const std::function<void(ReplacementContent& content)>& produce, FileCalls& calls)
{
    const FileTarget target = WritableTarget(path, calls);

    const std::filesystem::path folderPath = FolderOf(target);
    const std::string fileName = target.path.filename().string();
    Descriptor folder(calls, calls.Open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (folder.Get() < 0)
        throw FileError(kWriting, path, errno);
    RemoveLeftovers(calls, folder.Get(), fileName);

    // A new file gets the usual mode through the umask; a replaced one keeps
    // its own, and its owner and group where this process may give them
    // (root, or an owner in the file's group), set before any byte is written.
    const ProcessIdentity self = CurrentProcess();
    std::string temporaryName = TemporaryFileName(fileName, self, 0);
    std::optional<PendingTemporaryFile> pending;
    try {
        pending.emplace(folder.Get(), temporaryName);
    } catch (const std::system_error& error) {
        throw FileError(kWriting, path, error.code().value(), error.what());
    }
    const int fd =
        CreateLockedTemporary(calls, folder.Get(), fileName, self, target.exists ? 0600 : 0666, *pending, temporaryName);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES && calls.Access(folderPath.c_str(), W_OK) != 0)
            throw FileError(kWriting, path, error, FolderNotWritable(folderPath));
        throw FileError(kWriting, path, error);
    }
    Descriptor temporary(calls, fd);
    // Keeps the temporary file's lock from the close that reports write
    // errors until the rename has given it the file's name.
    Descriptor lockHolder(calls, -1);
    try {
        if (PendingTemporaryFile::Terminating())
            throw FileError(kWriting, path, EINTR);
        lockHolder.Reset(calls.Duplicate(fd));
        if (lockHolder.Get() < 0)
            throw FileError(kWriting, path, errno);
        // The owner first: a change of owner clears the set-user-ID bits.
        if (target.exists && calls.ChangeOwner(fd, target.status.st_uid, target.status.st_gid) != 0 && errno != EPERM)
            throw FileError(kWriting, path, errno);
        if (target.exists && calls.ChangeMode(fd, target.status.st_mode & 07777) != 0)
            throw FileError(kWriting, path, errno);
        ReplacementContent content(calls, fd, path);
        produce(content);
        content.Finish();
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
    lockHolder.Close();
    // The rename lasts only once the folder is on disk. File systems that
    // cannot sync a folder say EINVAL; nothing more can be done there.
    if (calls.Sync(folder.Get()) != 0 && errno != EINVAL)
        throw FileError("Cannot sync the folder of", path, errno);
}

void SaveFile(const std::filesystem::path& path, std::string_view data, FileCalls& calls)
{
    const SaveTarget target = SaveTargetOf(path, calls);
    switch (target.way) {
    case SaveTarget::Way::ThroughDescriptor:
        WriteThroughDescriptor(target.descriptor, path, data, calls);
        return;
    case SaveTarget::Way::InPlace:
        WriteInPlace(path, data, calls);
        return;
    case SaveTarget::Way::Replaced:
        ReplaceFileAtomically(path, data, calls);
        return;
    }
}

ReplacementContent::ReplacementContent(FileCalls& calls, int fd, const std::filesystem::path& file)
    : calls_(calls), fd_(fd), file_(file)
{
}

void ReplacementContent::Append(std::string_view bytes)
{
    if (bytes.empty())
        return;
    WriteAll(calls_, fd_, bytes, file_);
    endsInHole_ = false;
}

void ReplacementContent::AppendZeros(off_t count)
{
    if (count <= 0)
        return;
    if (calls_.Seek(fd_, count, SEEK_CUR) < 0)
        throw FileError(kWriting, file_, errno);
    endsInHole_ = true;
}

void ReplacementContent::Finish()
{
    // A hole at the end has no byte after it that would give the file its size.
    if (!endsInHole_)
        return;
    const off_t size = calls_.Seek(fd_, 0, SEEK_CUR);
    if (size < 0 || calls_.Truncate(fd_, size) != 0)
        throw FileError(kWriting, file_, errno);
    endsInHole_ = false;
}

} // namespace platform
