/*
 * Tells whether bytes read as UTF-8 and re-encodes those that do not. ShownText asks IsUtf8, which
 * steps through the text one sequence at a time with Utf8SequenceLength; if one position fails,
 * each byte goes through Windows1252Character and AppendUtf8 instead. The choice holds for the
 * whole text, so a single stray byte makes its valid multi-byte sequences show as separate
 * Windows-1252 characters too.
 */
#include "text/TextEncoding.h"

#include <array>

namespace text {
namespace {

bool IsContinuation(unsigned char byte, unsigned char lowest = 0x80, unsigned char highest = 0xBF)
{
    return byte >= lowest && byte <= highest;
}

// Windows-1252's 0x80 to 0x9F; 0xA0 to 0xFF are Latin-1's.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t position)
{
    if (position >= text.size())
        return 0;
    // Past the end this reads 0, which is no continuation byte, so a sequence cut short fails the
    // same range checks as a wrong byte.
    const auto byte = [&](std::size_t offset) {
        return position + offset < text.size() ? static_cast<unsigned char>(text[position + offset]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // The second byte's range narrows for the leads that could spell an
    // overlong form, a surrogate or a code point beyond U+10FFFF.
    std::size_t length = 0;
    // Stays false for leads 0x80 to 0xC1 and 0xF5 to 0xFF, which match no branch below and so give
    // 0.
    bool secondFits = false;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        secondFits = IsContinuation(byte(1));
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 9F would spell a value below 0x800, which two bytes can hold; ED A0 would begin the
        // surrogates at U+D800.
        secondFits = lead == 0xE0 ? IsContinuation(byte(1), 0xA0) : lead == 0xED ? IsContinuation(byte(1), 0x80, 0x9F)
                                                                                : IsContinuation(byte(1));
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondFits = lead == 0xF0 ? IsContinuation(byte(1), 0x90) : lead == 0xF4 ? IsContinuation(byte(1), 0x80, 0x8F)
                                                                                : IsContinuation(byte(1));
    }
    if (!secondFits)
        return 0;
    for (std::size_t offset = 2; offset < length; ++offset)
        if (!IsContinuation(byte(offset)))
            return 0;
    return length;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, position);
        if (length == 0)
            return false;
        // The length is at least 1 here, so the loop ends; an empty text counts as UTF-8.
        position += length;
    }
    return true;
}

char32_t Windows1252Character(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

void AppendUtf8(std::string& text, char32_t character)
{
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        // For example, 0x20AC becomes E2 82 AC: its top 4 bits, then two groups of 6.
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (character >> 18));
        text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

std::string ShownText(std::string_view text)
{
    if (IsUtf8(text))
        return std::string(text);
    std::string shown;
    // A guess, not a limit: 0xE9 takes two bytes, but 0x80 becomes U+20AC and takes three.
    shown.reserve(text.size() * 2);
    for (const char byte : text)
        AppendUtf8(shown, Windows1252Character(static_cast<unsigned char>(byte)));
    return shown;
}

} // namespace text
