/*
 * Cuts a regular file into lines while holding little more than one unfinished line and one block
 * in memory. Next searches the buffered text for a line feed and calls Fill for another block when
 * it finds none; position_ marks where the unread text begins. Once a read returns nothing, ended_
 * lets out a last line that has no line feed.
 */
#include "results/LineReader.h"

#include "results/ImportError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace results {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;

} // namespace

LineReader::LineReader(const std::filesystem::path& file, platform::FileCalls& calls)
    : calls_(calls), name_(file.string())
{
    struct stat status {};
    if (calls_.Status(file.c_str(), status) != 0)
        throw ImportError(name_, 0, std::string("cannot be read: ") + std::strerror(errno));
    // Checked before the open, since opening a FIFO for reading would wait for a writer.
    if (!S_ISREG(status.st_mode))
        throw ImportError(name_, 0, "cannot be read: not a regular file");
    fd_ = calls_.Open(file.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd_ < 0)
        throw ImportError(name_, 0, std::string("cannot be read: ") + std::strerror(errno));
}

LineReader::~LineReader()
{
    if (fd_ >= 0)
        calls_.Close(fd_);
}

bool LineReader::Fill()
{
    if (ended_)
        return false;
    // Drops the lines already given and moves the unfinished one to the front, so position_ has to
    // go back to 0.
    block_.erase(0, position_);
    position_ = 0;
    const std::size_t kept = block_.size();
    block_.resize(kept + kBlockSize);
    ssize_t count = 0;
    do
        count = calls_.Read(fd_, block_.data() + kept, kBlockSize);
    while (count < 0 && errno == EINTR);
    if (count < 0)
        throw ImportError(name_, lineNumber_ + 1, std::string("cannot be read: ") + std::strerror(errno));
    block_.resize(kept + static_cast<std::size_t>(count));
    if (std::memchr(block_.data() + kept, '\0', static_cast<std::size_t>(count)) != nullptr)
        throw ImportError(name_, 0, "a binary file (it holds a NUL byte), not a result file");
    ended_ = count == 0;
    return !ended_;
}

bool LineReader::Next(std::string& line)
{
    for (;;) {
        const std::size_t end = block_.find('\n', position_);
        if (end != std::string::npos || (ended_ && position_ < block_.size())) {
            const std::size_t stop = end == std::string::npos ? block_.size() : end;
            line.assign(block_, position_, stop - position_);
            position_ = end == std::string::npos ? block_.size() : end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            ++lineNumber_;
            if (line.size() > kMaxLineLength)
                throw ImportError(name_, lineNumber_, "the line is longer than 1 MiB");
            return true;
        }
        // The extra byte leaves room for a CR: 1048576 bytes and a CR are still a line of allowed
        // length once the LF arrives.
        if (block_.size() - position_ > kMaxLineLength + 1)
            throw ImportError(name_, lineNumber_ + 1, "the line is longer than 1 MiB");
        if (!Fill())
            return false;
    }
}

} // namespace results
