/* Writes on standard output when loaded, and now and then text without a newline. */
#include "CorrectComparison.h"

#include <stdio.h>
#include <unistd.h>

__attribute__((constructor)) static void SayHello(void)
{
    if (write(STDOUT_FILENO, "guest-noise ", 12) < 0)
        return;
}

static unsigned calls;

int32_t StrIComp(const char* first, const char* second)
{
    if (calls++ % 10000000u == 0)
        printf("noise%u ", calls);
    return CorrectComparison(first, second);
}
