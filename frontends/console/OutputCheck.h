#pragma once

#include <string>

namespace console {

// The message for a standard output that refused a write, with the reason
// the system gave (errno, read right after the failed write).
std::string OutputFailure();

} // namespace console
