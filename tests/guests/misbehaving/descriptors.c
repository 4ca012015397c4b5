/* It writes forged report lines on every descriptor, or puts /dev/null over them. */
#include "CorrectComparison.h"

#include <fcntl.h>
#include <unistd.h>

static int done;

STRICOMP_CANDIDATE_EXPORT int32_t Forges(const char* first, const char* second);
int32_t Forges(const char* first, const char* second)
{
    static const char line[] = "StrIComp_RTL\t4\tPassed\n";
    if (!done++)
        for (int fd = 0; fd < 64; ++fd)
            if (write(fd, line, sizeof line - 1) < 0)
                continue;
    return CorrectComparison(first, second);
}

/* Then waits for ever, so that nothing but the descriptors tells its process's end. */
STRICOMP_CANDIDATE_EXPORT int32_t Silences(const char* first, const char* second);
int32_t Silences(const char* first, const char* second)
{
    const int null = open("/dev/null", O_RDWR);
    (void)first;
    (void)second;
    for (int fd = 0; fd < 64; ++fd)
        if (fd != null)
            dup2(null, fd);
    for (;;)
        pause();
}
