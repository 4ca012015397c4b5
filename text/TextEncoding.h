#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// The program's strings are 8-bit: display names typed by a user (UTF-8 on
// this system) and the test strings of validation (every byte 0x01 to 0xFF).
// These functions say how such bytes read as Unicode text.

// The length of the well-formed UTF-8 sequence that begins at position, or 0
// when none does there: a lone continuation byte, a sequence cut short, an
// overlong form, a surrogate or a code point beyond U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t position);

// Whether the whole text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

// The character a byte is in Windows-1252. The five bytes that code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) are the C1 controls of the
// same number, as Windows and the web's encoding rules read them, so every
// byte stays a character of its own and can be told back.
char32_t Windows1252Character(unsigned char byte);

// Appends a code point to text as UTF-8.
void AppendUtf8(std::string& text, char32_t character);

// Text as a window shows it, in UTF-8: a text that is well-formed UTF-8 as it
// is (names and paths), any other text byte by byte in Windows-1252 (the
// program's own 8-bit strings, whose byte runs from 0x80 on are no UTF-8).
std::string ShownText(std::string_view text);

} // namespace text
