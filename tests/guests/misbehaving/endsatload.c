/* Ends its process while it is loaded. */
#include "CorrectComparison.h"

#include <stdlib.h>

__attribute__((constructor)) static void EndAtOnce(void)
{
    exit(3);
}

int32_t StrIComp(const char* first, const char* second)
{
    return CorrectComparison(first, second);
}
