#pragma once

#include <cstdint>

// A candidate: compares two zero-terminated 8-bit strings without regard to
// the case of 'a' to 'z'; only the sign of the result counts. Neither pointer
// is null; both may be the same.
extern "C" {
using CandidateFunction = std::int32_t (*)(const char* first, const char* second);
}
