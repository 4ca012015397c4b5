#pragma once

#include <string>
#include <string_view>

namespace console {

// Text as the console writes it to a terminal: printable ASCII as it is, a
// backslash doubled, every other byte (controls, ESC, DEL, bytes from 0x80
// on) as \xHH, so a text can neither move the cursor nor start an escape
// sequence, and every byte it held can be read off.
std::string TerminalText(std::string_view text);

// A byte as TerminalText writes one it does not show: "\x5C".
std::string HexByte(unsigned char byte);

} // namespace console
