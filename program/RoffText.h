#pragma once

#include <string>
#include <string_view>

namespace program {

// Text as roff prints it: backslashes and hyphens escaped, and no line that
// roff would read as a request.
std::string Roff(std::string_view text);

} // namespace program
