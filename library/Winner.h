#pragma once

#include <string_view>

namespace library {

// The routine that won on the machines of one tag: "clear" when it leads
// beyond the measurements' spread, else "close". The rankings name it, the
// winners table holds it as a row and the library's choice reads it; its
// texts point into whoever holds them (the rankings, the compiled-in table).
struct Winner {
    std::string_view tag;
    std::string_view routine; // a field entry's display name or a vector routine's name
    bool clear = false;

    bool operator==(const Winner&) const = default;
};

} // namespace library
