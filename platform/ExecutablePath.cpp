/*
 * Reads the /proc/self/exe link on the first call and repeats that answer afterwards, an empty
 * path on failure.
 */
#include "platform/ExecutablePath.h"

namespace platform {

std::filesystem::path ExecutablePath()
{
    static const std::filesystem::path captured = [] {
        std::error_code error;
        auto path = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::path{} : path;
    }();
    return captured;
}

} // namespace platform
