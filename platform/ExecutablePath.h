#pragma once

#include <filesystem>

namespace platform {

// Full path of the running program's file, as it was when first asked for:
// the program file may be replaced while the program runs (a rebuild), and
// the system then names it "<path> (deleted)". Ask once at start-up.
std::filesystem::path ExecutablePath();

} // namespace platform
