#pragma once

#include <string>
#include <string_view>

namespace guests {

// The option that names a routine of the user's own: PATH[:SYMBOL][=NAME].
inline constexpr std::string_view kCandidateOption = "--candidate=";
// The symbol looked up when the switch names none.
inline constexpr std::string_view kDefaultSymbol = "StrIComp";

// One --candidate switch, taken apart.
struct GuestSwitch {
    // The library's path as given; a bare file name gets "./" in front, so
    // it means the current folder and never a library search path.
    std::string path;
    std::string symbol;
    // The display name: NAME when given, else the default name.
    std::string name;
    bool named = false;
};

// Parses the text after "--candidate=". NAME is what follows the last "=",
// SYMBOL what follows the last ":" after the last "/". Throws
// std::invalid_argument with the reason when a part is empty or the name
// holds a control character (a TAB would split report lines).
GuestSwitch ParseGuestSwitch(std::string_view value);

// "StrIComp_" and the file name up to its first "." (after a leading one),
// then "_" and the symbol when it is not the default one:
// "lib/fast.so" gives "StrIComp_fast", "lib/fast.so:Mine" "StrIComp_fast_Mine".
std::string DefaultGuestName(std::string_view path, std::string_view symbol);

} // namespace guests
