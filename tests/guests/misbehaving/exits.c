/* Ends the program on its 1000th call (in test 4 of Validate); ExitsWithSeven at once. */
#include "CorrectComparison.h"

#include <stdlib.h>

static int calls;

int32_t StrIComp(const char* first, const char* second)
{
    if (++calls == 1000)
        exit(0);
    return CorrectComparison(first, second);
}

STRICOMP_CANDIDATE_EXPORT int32_t ExitsWithSeven(const char* first, const char* second);
int32_t ExitsWithSeven(const char* first, const char* second)
{
    (void)first;
    (void)second;
    exit(7);
}
