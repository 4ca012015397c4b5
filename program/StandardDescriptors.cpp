/*
 * Arranges descriptors 0 to 2 so that files, report lines and guest output stay apart.
 */
#include "program/StandardDescriptors.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace program {

void ReserveClosedStandardDescriptors()
{
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is the closed one.
        const int taken = ::open("/dev/null", O_RDONLY);
        if (taken != descriptor && taken != -1)
            ::close(taken);
    }
}

int DuplicateStandardOutput()
{
    // The minimum of 3 keeps the copy off the standard descriptors.
    const int copy = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    return copy == -1 ? STDOUT_FILENO : copy;
}

void SendStandardOutputToStandardError()
{
    // Text still buffered in stdout must reach the old target before the switch.
    std::fflush(stdout);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
}

} // namespace program
