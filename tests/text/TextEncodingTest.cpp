#include "text/TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace text_test {
namespace {

using namespace text;

TEST(TextEncodingTest, Utf8SequencesAreWellFormedOrNone)
{
    struct Case {
        const char* text;
        std::size_t length; // of the sequence at the start
    };
    const Case cases[] = {
        {"A", 1},
        {"\x7F", 1},
        {"\xCE\xBB", 2},          // λ
        {"\xE2\x82\xAC", 3},      // €
        {"\xF0\x9F\x98\x80", 4},  // U+1F600
        {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF, the last code point
        {"\xEF\xBF\xBD", 3},      // U+FFFD
        {"\x80", 0},              // a continuation byte alone
        {"\xBF", 0},
        {"\xC0\x80", 0},          // overlong NUL
        {"\xC1\xBF", 0},          // overlong
        {"\xC2", 0},              // cut short
        {"\xC2" "A", 0},
        {"\xE0\x9F\xBF", 0},      // overlong three-byte form
        {"\xED\xA0\x80", 0},      // a surrogate
        {"\xED\x9F\xBF", 3},      // just below the surrogates
        {"\xE2\x82", 0},
        {"\xF0\x8F\xBF\xBF", 0},  // overlong four-byte form
        {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", 0},
        {"\xFF", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(Utf8SequenceLength(c.text, 0), c.length);
        EXPECT_EQ(IsUtf8(c.text), c.length == std::string(c.text).size());
    }
    EXPECT_EQ(Utf8SequenceLength("a\xCE\xBB", 1), 2u) << "at a position inside the text";
    EXPECT_EQ(Utf8SequenceLength("a", 1), 0u) << "at the end";
    EXPECT_TRUE(IsUtf8(""));
    EXPECT_FALSE(IsUtf8("a<b \xCE\xBB\xFF"));
}

TEST(TextEncodingTest, EveryByteIsItsWindows1252Character)
{
    struct Case {
        unsigned char byte;
        char32_t character;
    };
    const Case cases[] = {
        {0x01, 0x0001}, {0x41, 0x0041}, {0x7F, 0x007F},
        {0x80, 0x20AC}, // €
        {0x82, 0x201A}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152}, {0x8E, 0x017D},
        {0x91, 0x2018}, {0x93, 0x201C}, {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122},
        {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178},
        // The five bytes Windows-1252 leaves undefined: the C1 control of the same number.
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
        {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Windows1252Character(c.byte), c.character) << "byte " << int(c.byte);

    std::u32string all;
    for (int byte = 1; byte < 256; ++byte)
        all += Windows1252Character(static_cast<unsigned char>(byte));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end()) << "no two bytes read as one character";
}

TEST(TextEncodingTest, AWindowShowsUtf8AsItIsAndOtherTextInWindows1252)
{
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"ASCII", "StrIComp_RTL", "StrIComp_RTL"},
        {"UTF-8 name", "a<b \xCE\xBB", "a<b \xCE\xBB"},
        {"Latin-1 name", "caf\xE9", "caf\xC3\xA9"},
        {"high controls", "\x80\x81\x9F", "\xE2\x82\xAC\xC2\x81\xC5\xB8"},
        // Any byte that is no UTF-8 makes the whole text 8-bit, its λ too.
        {"mixed", "\xCE\xBB\xFF", "\xC3\x8E\xC2\xBB\xC3\xBF"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownText(c.text), c.shown) << c.name;

    // A validation failure's test string runs through every byte: it reads as
    // 255 characters, one per byte, whatever bytes it holds.
    std::string standard = "A";
    for (int byte = 1; byte < 255; ++byte)
        standard += static_cast<char>(byte);
    std::string expected;
    for (const char byte : standard)
        AppendUtf8(expected, Windows1252Character(static_cast<unsigned char>(byte)));
    EXPECT_EQ(ShownText(standard), expected);
    EXPECT_NE(expected.find("\xE2\x82\xAC\xC2\x81\xE2\x80\x9A"), std::string::npos) << "0x80 to 0x82 as one each";
}

TEST(TextEncodingTest, Utf8OfEveryPlane)
{
    struct Case {
        char32_t character;
        std::string utf8;
    };
    for (const Case& c : {Case{0x41, "A"}, Case{0xE9, "\xC3\xA9"}, Case{0x7FF, "\xDF\xBF"}, Case{0x20AC, "\xE2\x82\xAC"},
                          Case{0xFFFF, "\xEF\xBF\xBF"}, Case{0x10000, "\xF0\x90\x80\x80"},
                          Case{0x10FFFF, "\xF4\x8F\xBF\xBF"}}) {
        std::string text = "x";
        AppendUtf8(text, c.character);
        EXPECT_EQ(text, "x" + c.utf8) << std::hex << static_cast<unsigned>(c.character);
        EXPECT_TRUE(IsUtf8(text));
    }
}

} // namespace
} // namespace text_test
