/*
 * Escapes text byte by byte for display on a terminal.
 */
#include "frontends/console/TerminalText.h"

namespace console {

std::string HexByte(unsigned char byte)
{
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    // High half first: 0x5C gives digits 5 and C.
    return {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
}

std::string TerminalText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Doubled so that a literal \x41 in the text differs from an escaped byte.
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            shown += HexByte(byte);
        }
    }
    return shown;
}

} // namespace console
