#pragma once

#include <cstdint>

// A candidate: compares two zero-terminated 8-bit strings without regard to
// the case of 'a' to 'z'; only the sign of the result counts. Neither pointer
// is null; both may be the same.
extern "C" {
using CandidateFunction = std::int32_t (*)(const char* first, const char* second);
}

namespace candidates {

// What counts of a candidate's result: -1, 0 or 1.
constexpr int ResultSign(std::int64_t result)
{
    return (result > 0) - (result < 0);
}

} // namespace candidates
