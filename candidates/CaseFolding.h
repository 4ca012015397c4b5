#pragma once

#include <array>
#include <cstdint>

namespace candidates {

// Only 'a' to 'z' fold, to 'A' to 'Z'; every other byte stands for itself.
constexpr std::uint8_t FoldToUpper(std::uint8_t byte)
{
    return (byte >= 0x61 && byte <= 0x7A) ? static_cast<std::uint8_t>(byte - 0x20) : byte;
}

// The upper-case table: entry b is b folded. Entry 0 is the only zero, so a
// folded terminator sorts below every other byte.
constexpr std::array<std::uint8_t, 256> UpperCaseTable()
{
    std::array<std::uint8_t, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte)
        table[byte] = FoldToUpper(static_cast<std::uint8_t>(byte));
    return table;
}

} // namespace candidates
