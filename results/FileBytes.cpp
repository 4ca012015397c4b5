#include "results/FileBytes.h"

#include "results/ImportError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace results {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;

} // namespace

FileBytes::FileBytes(const std::filesystem::path& file, const char* kind, platform::FileCalls& calls)
    : calls_(calls), name_(file.string()), kind_(kind)
{
    struct stat status {};
    if (calls_.Status(file.c_str(), status) != 0)
        throw ImportError(name_, 0, std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw ImportError(name_, 0, "cannot be read: not a regular file");
    fd_ = calls_.Open(file.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd_ < 0)
        throw ImportError(name_, 0, std::string("cannot be read: ") + std::strerror(errno));
}

FileBytes::~FileBytes()
{
    if (fd_ >= 0)
        calls_.Close(fd_);
}

bool FileBytes::Append(std::string& bytes, std::int64_t line)
{
    const std::size_t kept = bytes.size();
    bytes.resize(kept + kBlockSize);
    ssize_t count = 0;
    do
        count = calls_.Read(fd_, bytes.data() + kept, kBlockSize);
    while (count < 0 && errno == EINTR);
    if (count < 0) {
        bytes.resize(kept);
        throw ImportError(name_, line, std::string("cannot be read: ") + std::strerror(errno));
    }
    bytes.resize(kept + static_cast<std::size_t>(count));
    if (std::memchr(bytes.data() + kept, '\0', static_cast<std::size_t>(count)) != nullptr)
        throw ImportError(name_, 0, std::string("a binary file (it holds a NUL byte), not a ") + kind_);
    return count > 0;
}

} // namespace results
