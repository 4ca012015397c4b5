#pragma once

#include <span>

namespace benchmarking {

// The constant texts of the mixed-string set, entry 0 (empty) included:
// code page 1252 bytes, zero-terminated.
std::span<const char* const> MixedStringTexts();

// The constant texts of the name set: invented person-like names, code page 1252.
std::span<const char* const> NameTexts();

} // namespace benchmarking
