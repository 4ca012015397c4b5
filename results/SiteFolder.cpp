/*
 * Replaces a published site as a whole, so that a failure while the pages are being written leaves
 * the old site in place. The pages go into a hidden folder under the parent path, which is then
 * renamed to the site's name or exchanged with the folder already there. An flock on the hidden
 * folder marks it as in use; the kernel drops the lock when its process ends, which is how
 * RemoveLeftovers tells an abandoned folder from a live one. The checks run first, because an
 * exchange is followed by the removal of everything the old folder held.
 */
#include "results/SiteFolder.h"

#include "platform/FileError.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace results {
namespace {

constexpr const char* kPublishing = "Cannot publish";

std::filesystem::path ParentOf(const std::filesystem::path& folder)
{
    const std::filesystem::path parent = folder.lexically_normal().parent_path();
    // A bare name such as "site" has an empty parent path, which stands for the current folder.
    return parent.empty() ? "." : parent;
}

// A trailing slash leaves an empty last component after normalising, so "a/site/" is cut back to
// "a/site" and gives "site". The root gives an empty name, which CheckSiteFolder refuses.
std::string BaseName(const std::filesystem::path& folder)
{
    std::filesystem::path normal = folder.lexically_normal();
    if (normal.filename().empty())
        normal = normal.parent_path();
    return normal.filename().string();
}

// The hidden folders of one folder's publishes: ".site.publishing-".
std::string TemporaryPrefix(const std::filesystem::path& folder)
{
    std::string prefix = ".";
    prefix.append(BaseName(folder)).append(".publishing-");
    return prefix;
}

// A descriptor closed on every way out.
class Descriptor {
public:
    // Takes over the descriptor; a negative one from a failed open is accepted and not closed, so
    // callers test Get. Closing also releases an flock taken through it, so the lock lasts as long
    // as the object. Copying is deleted because two owners would close the same number twice.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

void RefuseForeignEntries(const std::filesystem::path& folder)
{
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code kind;
        // Asked before is_regular_file, which follows links: a link named "index.html" to a
        // regular file would otherwise pass as a page.
        if (entry.is_symlink(kind))
            throw platform::FileError(kPublishing, folder, EEXIST,
                                      "It holds the symbolic link \"" + name +
                                          "\", which a publish neither follows nor removes: remove it first");
        // Both tests are needed: a subfolder named "index.html" has a page's name but is still
        // refused.
        if (entry.is_regular_file(kind) && IsSiteFileName(name))
            continue;
        throw platform::FileError(kPublishing, folder, EEXIST,
                                  "It holds \"" + name +
                                      "\", which is no page of a published site, and a publish replaces the folder "
                                      "whole: publish into a new or empty folder, or one a publish made");
    }
    // If the folder cannot be opened, the iterator starts at its end and the loop is skipped;
    // without this test an unreadable folder would pass as an empty one.
    if (error)
        throw platform::FileError(kPublishing, folder, error.value());
}

// Removes the hidden folders that killed publishes of this folder left.
void RemoveLeftovers(const std::filesystem::path& folder)
{
    const std::string prefix = TemporaryPrefix(folder);
    std::error_code error;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(ParentOf(folder), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        // O_NOFOLLOW and O_DIRECTORY make the open fail for a link or a plain file with this
        // prefix, so those are left alone.
        const Descriptor held(::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // LOCK_NB makes this fail at once when a running publish holds the lock, instead of
        // waiting for it to finish.
        if (held.Get() >= 0 && ::flock(held.Get(), LOCK_EX | LOCK_NB) == 0) {
            // A leftover that cannot be removed does not stop the publish; the next one tries it
            // again.
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

// Creates the file relative to the open folder; the path in shown only serves the error texts,
// which then name the site rather than the hidden folder. O_EXCL makes a name that already exists
// an error. Empty content skips the loop and leaves an empty file.
void WriteFileAt(int folder, const std::string& name, const std::string& content, const std::filesystem::path& shown)
{
    const Descriptor file(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.Get() < 0)
        throw platform::FileError(kPublishing, shown / name, errno);
    for (std::size_t written = 0; written < content.size();) {
        // A write may take less than it is given: if 4096 of 10000 bytes are taken, the next round
        // offers the remaining 5904.
        const ssize_t count = ::write(file.Get(), content.data() + written, content.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 sets no errno, so it is reported as EIO rather than retried forever.
        if (count <= 0)
            throw platform::FileError(kPublishing, shown / name, count < 0 ? errno : EIO);
        written += static_cast<std::size_t>(count);
    }
}

} // namespace

// Decides what a later publish may delete, so each name a publish writes has to match here, or the
// next publish into that folder is refused. "tag_a.html" matches, "tag_a.css" does not.
bool IsSiteFileName(const std::string& name)
{
    return name == "index.html" || name == "style.css" ||
           ((name.starts_with("tag_") || name.starts_with("tagx_") || name.starts_with("algorithm_") ||
             name.starts_with("algorithmx_")) &&
            name.ends_with(".html"));
}

// Changes nothing on disk. A folder that does not exist yet passes if its parent is a writable
// folder.
void CheckSiteFolder(const std::filesystem::path& folder)
{
    const std::string name = BaseName(folder);
    if (name.empty() || name == "." || name == "..")
        throw platform::FileError(kPublishing, folder, EINVAL,
                                  "A publish makes the folder anew beside its old self: name it by its own name");
    struct stat status {};
    // With stat in place of lstat, a link would be reported as its target and the S_ISLNK test
    // could not hold.
    if (::lstat(folder.c_str(), &status) == 0) {
        if (S_ISLNK(status.st_mode))
            throw platform::FileError(kPublishing, folder, ELOOP,
                                      "It is a symbolic link, which a publish would replace: name the folder itself");
        if (!S_ISDIR(status.st_mode))
            throw platform::FileError(kPublishing, folder, ENOTDIR);
        RefuseForeignEntries(folder);
    } else if (errno != ENOENT) {
        throw platform::FileError(kPublishing, folder, errno);
    }
    const std::filesystem::path parent = ParentOf(folder);
    struct stat parentStatus {};
    if (::stat(parent.c_str(), &parentStatus) != 0)
        throw platform::FileError(kPublishing, folder, errno, errno == ENOENT ? platform::FolderMissing(parent) : "");
    if (!S_ISDIR(parentStatus.st_mode))
        throw platform::FileError(kPublishing, folder, ENOTDIR);
    // Creating, renaming and removing the hidden folder are changes to the parent, so the parent
    // needs write and search permission.
    if (::access(parent.c_str(), W_OK | X_OK) != 0)
        throw platform::FileError(kPublishing, folder, errno, platform::FolderNotWritable(parent));
}

void PublishSiteFolder(const std::filesystem::path& folder, const std::map<std::string, std::string>& files)
{
    CheckSiteFolder(folder);
    RemoveLeftovers(folder);
    static std::atomic<unsigned> count{0};
    const std::filesystem::path parent = ParentOf(folder);
    std::string temporaryName = TemporaryPrefix(folder);
    // The process id separates programs and the counter separates publishes within one: process
    // 4711's first publish of "site" uses ".site.publishing-4711-1".
    temporaryName.append(std::to_string(::getpid())).append("-").append(std::to_string(++count));
    const std::filesystem::path temporary = parent / temporaryName;
    if (::mkdir(temporary.c_str(), 0755) != 0)
        throw platform::FileError(kPublishing, temporary, errno);
    // Held until the folder is in place, so that no other publish takes it for a leftover.
    const Descriptor held(::open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    try {
        if (held.Get() < 0 || ::flock(held.Get(), LOCK_EX) != 0)
            throw platform::FileError(kPublishing, temporary, errno);
        for (const auto& [name, content] : files)
            WriteFileAt(held.Get(), name, content, folder);
        const std::string target = BaseName(folder);
        const Descriptor parentFolder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (parentFolder.Get() < 0)
            throw platform::FileError(kPublishing, folder, errno);
        // RENAME_NOREPLACE fails with EEXIST if the name is taken, which tells a first publish
        // from a replacement in one step. The exchange below needs both names to exist, so it
        // cannot serve the first publish.
        if (::renameat2(parentFolder.Get(), temporaryName.c_str(), parentFolder.Get(), target.c_str(),
                        RENAME_NOREPLACE) != 0) {
            if (errno != EEXIST)
                throw platform::FileError(kPublishing, folder, errno);
            // The old site takes the hidden name and is removed; a link there would have been refused above,
            // and one made since is moved aside as it is, not followed.
            if (::renameat2(parentFolder.Get(), temporaryName.c_str(), parentFolder.Get(), target.c_str(),
                            RENAME_EXCHANGE) != 0)
                throw platform::FileError(kPublishing, folder, errno);
            ::fsync(parentFolder.Get());
            // After the exchange the hidden name belongs to the old site, so this removes the old
            // pages. Errors are ignored because the new site is already in place, and what remains
            // is a leftover for the next publish.
            std::error_code ignored;
            std::filesystem::remove_all(temporary, ignored);
            return;
        }
        ::fsync(parentFolder.Get());
    } catch (...) {
        // Taking an error code keeps a failed clean-up from replacing the exception that is passed
        // on.
        std::error_code ignored;
        std::filesystem::remove_all(temporary, ignored);
        throw;
    }
}

} // namespace results
