/*
 * Escapes text for roff character by character: a-b becomes a\-b.
 */
#include "program/RoffText.h"

namespace program {

std::string Roff(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '\\')
            escaped += "\\e";
        else if (c == '-')
            escaped += "\\-";
        else
            escaped += c;
    }
    // \& prints nothing but moves the dot or quote off the first column: .x becomes \&.x.
    if (!escaped.empty() && (escaped.front() == '.' || escaped.front() == '\''))
        escaped.insert(0, "\\&");
    return escaped;
}

} // namespace program
