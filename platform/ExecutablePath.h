#pragma once

#include <filesystem>

namespace platform {

// Full path of the running program's file.
std::filesystem::path ExecutablePath();

} // namespace platform
