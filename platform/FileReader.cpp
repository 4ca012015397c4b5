/*
 * Reads a regular file in order, as pieces that are either bytes from the descriptor or the length
 * of a hole. The constructor checks and opens the file; each call to Next then looks up the next
 * stretch of data or reads from the one found before. position_ and dataEnd_ link the calls: while
 * holes are known and the two differ, bytes up to dataEnd_ are still to be read. Once the file
 * system fails to report holes, the rest is read plainly.
 */
#include "platform/FileReader.h"

#include "platform/FileError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {
namespace {

constexpr const char* kReading = "Cannot read";
// What a FileReader reads at once.
constexpr std::size_t kPieceBytes = 1 << 16;

} // namespace

FileReader::FileReader(const std::filesystem::path& file, FileCalls& calls) : calls_(calls), file_(file)
{
    struct stat status {};
    if (calls.Status(file.c_str(), status) != 0)
        throw FileError(kReading, file, errno);
    if (!S_ISREG(status.st_mode))
        RefuseKind(kReading, file, status.st_mode, kNotARegularFile);
    // Non-blocking, in case a FIFO took the file's place since the check.
    fd_ = calls.Open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd_ < 0)
        throw FileError(kReading, file, errno);
    try {
        if (calls.FileStatus(fd_, status) != 0)
            throw FileError(kReading, file, errno);
        if (!S_ISREG(status.st_mode))
            RefuseKind(kReading, file, status.st_mode, kNotARegularFile);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the descriptor is closed
        // here.
        calls.Close(fd_);
        throw;
    }
    size_ = status.st_size;
    buffer_ = std::make_unique<char[]>(kPieceBytes);
}

FileReader::~FileReader()
{
    calls_.Close(fd_);
}

bool FileReader::Next(Piece& piece)
{
    piece = {};
    // Both start at 0, so the first call searches too. With a hole of 4,096 bytes before data that
    // ends at 8,192, it returns 4,096 zeros, and the next call reads the 4,096 bytes.
    if (holesKnown_ && position_ == dataEnd_) {
        // Where the next bytes lie; a file system that cannot tell is read
        // as all data.
        const off_t data = calls_.Seek(fd_, position_, SEEK_DATA);
        const off_t end = data >= 0 ? calls_.Seek(fd_, data, SEEK_HOLE) : -1;
        // ENXIO means that no data follows: the rest is a hole, or nothing is left and the call
        // returns false.
        if (data < 0 && errno == ENXIO) {
            const off_t fileEnd = calls_.Seek(fd_, 0, SEEK_END);
            if (fileEnd < 0)
                throw FileError(kReading, file_, errno);
            piece.zeros = std::max<off_t>(fileEnd - position_, 0);
            position_ = dataEnd_ = std::max(fileEnd, position_);
            return piece.zeros > 0;
        }
        if (data < 0 || end < 0) {
            holesKnown_ = false;
        } else {
            dataEnd_ = end;
            piece.zeros = data - position_;
        }
        // The searches moved the file offset, which is where Read starts.
        if (calls_.Seek(fd_, holesKnown_ ? data : position_, SEEK_SET) < 0)
            throw FileError(kReading, file_, errno);
        if (piece.zeros > 0) {
            position_ = data;
            return true;
        }
    }
    const std::size_t wanted =
        holesKnown_ ? static_cast<std::size_t>(std::min<off_t>(dataEnd_ - position_, kPieceBytes)) : kPieceBytes;
    for (;;) {
        const ssize_t got = calls_.Read(fd_, buffer_.get(), wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileError(kReading, file_, errno);
        position_ += got;
        // A file that shrank since its holes were found ends here.
        if (got == 0)
            dataEnd_ = position_;
        piece.bytes = std::string_view(buffer_.get(), static_cast<std::size_t>(got));
        return got > 0;
    }
}

std::string ReadWholeFile(const std::filesystem::path& path, FileCalls& calls)
{
    FileReader reader(path, calls);
    std::string content;
    content.reserve(static_cast<std::size_t>(reader.Size()));
    FileReader::Piece piece;
    while (reader.Next(piece)) {
        content.append(piece.bytes);
        content.append(static_cast<std::size_t>(piece.zeros), '\0');
    }
    return content;
}

} // namespace platform
