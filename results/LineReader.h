#pragma once

#include "platform/FileCalls.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace results {

// Reads a text file line by line in bounded memory: a block at a time, each
// line at most kMaxLineLength bytes. Lines end in LF or CR LF. Raises
// ImportError for a file that cannot be opened or read, a NUL byte (a binary
// file) and a longer line.
class LineReader {
public:
    static constexpr std::size_t kMaxLineLength = 1 << 20;

    LineReader(const std::filesystem::path& file, platform::FileCalls& calls = platform::SystemFileCalls());
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its line end; false at the end of the file.
    bool Next(std::string& line);
    // The number of the line Next gave last, from 1.
    std::int64_t LineNumber() const { return lineNumber_; }

private:
    bool Fill();

    platform::FileCalls& calls_;
    std::string name_;
    int fd_ = -1;
    std::string block_;
    std::size_t position_ = 0;
    bool ended_ = false;
    std::int64_t lineNumber_ = 0;
};

} // namespace results
