#pragma once

#include <bit>
#include <cstdint>
#include <string>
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
    void Add(std::int64_t number) { Add(std::to_string(number)); }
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
