#pragma once

#include "results/FileBytes.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace results {

// Reads a text file line by line in bounded memory: a block at a time, each
// line at most kMaxLineLength bytes. Lines end in LF or CR LF. Raises
// ImportError for a file that cannot be opened or read, a NUL byte (a binary
// file) and a longer line. A UTF-8 byte order mark before the first line is
// passed over.
class LineReader {
public:
    static constexpr std::size_t kMaxLineLength = 1 << 20;

    LineReader(const std::filesystem::path& file, platform::FileCalls& calls = platform::SystemFileCalls());
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its line end; false at the end of the file.
    bool Next(std::string& line);
    // The number of the line Next gave last, from 1.
    std::int64_t LineNumber() const { return lineNumber_; }

private:
    bool Fill();

    FileBytes bytes_;
    std::string block_;
    std::size_t position_ = 0;
    bool ended_ = false;
    std::int64_t lineNumber_ = 0;
};

} // namespace results
