#pragma once

#include "platform/FileCalls.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// A regular file (or one a link leads to) read from start to end piece by
// piece. Refuses any other kind of file with a FileKindError, before opening
// it and again from the opened descriptor: it is opened without blocking, so
// a FIFO put in the file's place after the check is refused, not waited on.
// Other failures raise FileError ("Cannot read") naming the file.
class FileReader {
public:
    FileReader(const std::filesystem::path& file, FileCalls& calls = SystemFileCalls());
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // A piece of the file: bytes (valid until the next call), or a run of
    // zeros the file system holds as a hole and that was not read.
    struct Piece {
        std::string_view bytes;
        off_t zeros = 0;
    };
    // The next piece; false at the end of the file.
    bool Next(Piece& piece);
    // The file's size when it was opened.
    off_t Size() const { return size_; }

private:
    FileCalls& calls_;
    std::filesystem::path file_;
    int fd_ = -1;
    off_t size_ = 0;
    off_t position_ = 0;
    off_t dataEnd_ = 0;
    bool holesKnown_ = true;
    std::unique_ptr<char[]> buffer_;
};

// The bytes of a regular file (or of one a link leads to), unchanged. Raises
// FileError for any other kind of file, without opening it and so without
// blocking on a FIFO, and when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path, FileCalls& calls = SystemFileCalls());

} // namespace platform
