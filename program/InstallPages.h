#pragma once

#include <string>
#include <string_view>

namespace program {

// The manual page (roff, section 1) of the given version: the batch switches
// and every option of the option table with its --help text.
std::string ManualPage(std::string_view version);

// A bash completion script for the program: every option of the option
// table, file names after the options whose value is a FILE or a PATH.
std::string BashCompletion();

} // namespace program
