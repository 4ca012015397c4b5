#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace support_test {

// The lines of text, each without its line feed.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace support_test
