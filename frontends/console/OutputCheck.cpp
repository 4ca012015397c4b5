/*
 * Words the error message for a failed write to standard output.
 */
#include "frontends/console/OutputCheck.h"

#include <cerrno>
#include <cstring>

namespace console {

std::string OutputFailure()
{
    // Saved first, because building the string may change errno.
    const int reason = errno;
    std::string message = "Cannot write to standard output";
    if (reason != 0)
        message += std::string(": ") + std::strerror(reason);
    return message;
}

} // namespace console
