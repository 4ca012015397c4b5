#pragma once

#include "platform/FileCalls.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace results {

// Reads a regular file a block at a time. Raises ImportError for a file that
// cannot be opened or read and for a NUL byte (what binary names: the kind
// of file a NUL shows it is not).
class FileBytes {
public:
    FileBytes(const std::filesystem::path& file, const char* kind, platform::FileCalls& calls);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // Appends the next block to bytes; false at the end of the file. line is
    // the line a read error is reported at.
    bool Append(std::string& bytes, std::int64_t line);
    const std::string& Name() const { return name_; }

private:
    platform::FileCalls& calls_;
    std::string name_;
    const char* kind_;
    int fd_ = -1;
};

} // namespace results
