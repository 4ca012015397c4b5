#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace report {

// "1 line", "59 lines": count and noun, in the plural unless the count is one.
inline std::string Counted(std::size_t count, std::string_view noun)
{
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

} // namespace report
