#pragma once

#include <string>
#include <string_view>

namespace program {

// The library's manual page, stricomp(3), of the given version, written from
// its header's text: every type, function and reason the header declares,
// each with the comment above or beside it, so the page cannot drift from
// the header; and what the header does not say (the comparison rule in
// full, the environment, thread safety, loading and unloading).
std::string LibraryManualPage(std::string_view header, std::string_view version);

} // namespace program
