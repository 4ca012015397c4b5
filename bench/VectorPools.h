#pragma once

// Pairs that are the same text in random case (so that each call runs to
// the terminator, or to a difference at the end), for the vector routines'
// benchmark and their instruction counts.

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

struct Pool {
    std::vector<std::string> first;
    std::vector<std::string> second;
};

// count pairs of lengths from shortest to longest; every fourth pair
// differs in its last byte.
Pool MakePool(std::size_t count, std::size_t shortest, std::size_t longest)
{
    std::mt19937 random(30);
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789 _-.";
    Pool pool;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = shortest + random() % (longest - shortest + 1);
        std::string a;
        std::string b;
        for (std::size_t j = 0; j < length; ++j) {
            const char c = letters[random() % letters.size()];
            a += random() % 2 != 0 && c >= 'a' ? static_cast<char>(c - 32) : c;
            b += random() % 2 != 0 && c >= 'a' ? static_cast<char>(c - 32) : c;
        }
        if (i % 4 == 3)
            b.back() = '~';
        pool.first.push_back(a);
        pool.second.push_back(b);
    }
    return pool;
}

inline const Pool& Names() { static const Pool pool = MakePool(4096, 4, 20); return pool; }
inline const Pool& Sentences() { static const Pool pool = MakePool(4096, 30, 120); return pool; }
// 128 KiB of pages: they stay in the second-level cache, as for a program
// that compares the same strings again.
inline const Pool& Pages() { static const Pool pool = MakePool(16, 4096, 4096); return pool; }

} // namespace
