#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace results {

// Why a file is refused, naming the file and, where one is at fault, the line:
//   "runs.txt", line 12: a result line's figures are not all whole numbers
class ImportError : public std::runtime_error {
public:
    ImportError(const std::string& file, std::int64_t line, const std::string& reason)
        : std::runtime_error("\"" + file + "\"" + (line > 0 ? ", line " + std::to_string(line) : "") + ": " + reason)
    {
    }
};

} // namespace results
