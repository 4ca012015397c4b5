#pragma once

#include "platform/FileCalls.h"
#include "report/RunHeader.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace report {

// The working copy through which result files are written: the file's
// earlier bytes, kept as they are, then lines ended by CR LF. Between writes
// it holds the content last written.
class ResultFileBuffer {
public:
    // Takes over the file's bytes, or empties the buffer when there is no
    // such file. A last line without a line end is ended by CR LF so that
    // the next line starts on its own. Raises when the file cannot be read
    // or is no regular file.
    void Load(const std::filesystem::path& file, platform::FileCalls& calls = platform::SystemFileCalls());
    // Adds one line and CR LF.
    void AppendLine(std::string_view line);
    const std::string& Content() const { return content_; }

private:
    std::string content_;
};

// The run header WriteResultFile wrote and the file's line it stands on (from 1).
struct WrittenRunHeader {
    std::array<std::string, 2> lines;
    std::int64_t lineNumber = 0;
};

// Adds a run to a result file: its earlier content, the run header, every
// report line and one empty line. The header is composed before the file is
// touched, and the file is replaced atomically, so any failure leaves the
// old file (or none) in place and raises. Reading, adding and replacing run
// under the file's exclusive lock, so runs that other instances of the
// program add to the same file at the same time all land, in the order the
// instances got there. calls replaces the system's file calls in tests.
// Returns the header written.
WrittenRunHeader WriteResultFile(ResultFileBuffer& buffer, const std::filesystem::path& file, RunKind kind,
                     std::span<const std::string> reportLines, RunHeaderSource& header,
                     platform::FileCalls& calls = platform::SystemFileCalls());

} // namespace report
