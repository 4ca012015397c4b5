/*
 * Splits a --candidate value from its right end: the name after the last "=", then the symbol
 * after a ":", and the rest is the path. A missing symbol or name gets a default, while an empty
 * part throws std::invalid_argument.
 */
#include "guests/GuestSwitch.h"

#include <algorithm>
#include <stdexcept>

namespace guests {
namespace {

bool IsControlCharacter(char c)
{
    // Where char is signed, bytes from 0x80 up would be negative without the cast and count as
    // control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

GuestSwitch ParseGuestSwitch(std::string_view value)
{
    GuestSwitch parsed;
    std::string_view location = value;
    // The last "=" counts, so "a=b.so=X" is the path a=b.so named X.
    if (const std::size_t equals = value.rfind('='); equals != std::string_view::npos) {
        parsed.name = value.substr(equals + 1);
        parsed.named = true;
        location = value.substr(0, equals);
        if (parsed.name.empty())
            throw std::invalid_argument("the name after \"=\" is empty");
        if (std::any_of(parsed.name.begin(), parsed.name.end(), IsControlCharacter))
            throw std::invalid_argument("the name holds a TAB or another control character");
    }
    const std::size_t slash = location.rfind('/');
    const std::size_t colon = location.rfind(':');
    parsed.symbol = kDefaultSymbol;
    // A colon before the last slash belongs to a directory: "/a:b/x.so" names no symbol.
    if (colon != std::string_view::npos && (slash == std::string_view::npos || colon > slash)) {
        parsed.symbol = location.substr(colon + 1);
        location = location.substr(0, colon);
        if (parsed.symbol.empty())
            throw std::invalid_argument("the symbol after \":\" is empty");
    }
    if (location.empty())
        throw std::invalid_argument("the library path is empty");
    if (location.find('/') == std::string_view::npos)
        parsed.path = "./";
    parsed.path += location;
    if (!parsed.named)
        parsed.name = DefaultGuestName(parsed.path, parsed.symbol);
    return parsed;
}

std::string DefaultGuestName(std::string_view path, std::string_view symbol)
{
    // Without a slash, rfind gives npos, and adding 1 wraps to 0: the whole path is the file name.
    std::string_view fileName = path.substr(path.rfind('/') + 1);
    // The search starts at 1 to keep a leading dot; "./cmp.so.1" gives "StrIComp_cmp" with the
    // default symbol.
    fileName = fileName.substr(0, fileName.find('.', 1));
    std::string name = "StrIComp_";
    name += fileName;
    if (symbol != kDefaultSymbol) {
        name += '_';
        name += symbol;
    }
    return name;
}

} // namespace guests
