#include "platform/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what, const std::filesystem::path& path)
{
    throw std::system_error(error, std::generic_category(), what + " \"" + path.string() + "\"");
}

mode_t ModeForNewContent(const std::filesystem::path& path)
{
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void WriteAll(int fd, std::string_view data, const WriteFunction& write, const std::filesystem::path& path)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t written = write ? write(fd, data.data() + done, data.size() - done)
                                      : ::write(fd, data.data() + done, data.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno, "Cannot write", path);
        }
        if (written == 0)
            ThrowErrno(EIO, "Cannot write", path);
        done += static_cast<std::size_t>(written);
    }
}

} // namespace

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view data, const WriteFunction& write)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string hiddenName(".");
    hiddenName.append(path.filename().string()).append(".XXXXXX");
    std::string temporaryName = (folder / hiddenName).string();
    const int fd = ::mkstemp(temporaryName.data());
    if (fd < 0)
        ThrowErrno(errno, "Cannot create", path);
    bool open = true;
    try {
        if (::fchmod(fd, ModeForNewContent(path)) != 0)
            ThrowErrno(errno, "Cannot set the mode of", path);
        WriteAll(fd, data, write, path);
        if (::fsync(fd) != 0)
            ThrowErrno(errno, "Cannot flush", path);
        open = false;
        if (::close(fd) != 0)
            ThrowErrno(errno, "Cannot close", path);
    } catch (...) {
        if (open)
            ::close(fd);
        ::unlink(temporaryName.c_str());
        throw;
    }
    if (::rename(temporaryName.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporaryName.c_str());
        ThrowErrno(error, "Cannot replace", path);
    }
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        ThrowErrno(errno != 0 ? errno : EIO, "Cannot open", path);
    std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        ThrowErrno(EIO, "Cannot read", path);
    return content;
}

} // namespace platform
