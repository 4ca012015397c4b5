#pragma once

#include "platform/FileReader.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace results {

// Reads a regular file a block at a time through platform::FileReader, so a
// FIFO put in its place after the check is refused rather than waited on.
// Raises ImportError for a file that cannot be opened or read and for a NUL
// byte (what binary names: the kind of file a NUL shows it is not).
class FileBytes {
public:
    FileBytes(const std::filesystem::path& file, const char* kind, platform::FileCalls& calls);

    // Appends the next block to bytes; false at the end of the file. line is
    // the line a read error is reported at.
    bool Append(std::string& bytes, std::int64_t line);
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    const char* kind_;
    std::unique_ptr<platform::FileReader> reader_;
};

} // namespace results
