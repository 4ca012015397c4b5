#pragma once

#include <bit>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace results {

// FNV-1a over every field, each closed by a byte no text holds as a field
// end, so that moving text from one field into the next changes the hash.
class ContentHash {
public:
    void Add(std::string_view text)
    {
        for (const char c : text)
            Byte(static_cast<unsigned char>(c));
        Byte(0);
        Byte(0xFF);
    }
    // The number's decimal digits, as a text field.
    void Add(std::int64_t number)
    {
        char digits[24];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
        Add(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
    }
    std::int64_t Value() const { return std::bit_cast<std::int64_t>(hash_); }

private:
    void Byte(unsigned char byte)
    {
        hash_ ^= byte;
        hash_ *= 0x100000001B3ULL;
    }
    std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

} // namespace results
