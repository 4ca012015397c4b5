#pragma once

#include <string>

namespace sysinfo {

// The compiler that built the program, name and version as one word, e.g. "GCC12.2.0".
std::string CompilerIdentifier();

// The switch states in the order range checks, overflow checks,
// optimisation, e.g. "R- Q- O+".
std::string ComposeCompilerSettingsText(bool rangeChecks, bool overflowChecks, bool optimised);

// The switch states of this build: range checks are on under the address
// sanitizer or the library's assertions, overflow checks under the
// undefined-behaviour sanitizer or -ftrapv, optimisation when the compiler optimised.
std::string CompilerSettingsText();

} // namespace sysinfo
