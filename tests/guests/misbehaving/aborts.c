/* Calls abort() at once. */
#include "StrICompCandidate.h"

#include <stdlib.h>

int32_t StrIComp(const char* first, const char* second)
{
    (void)first;
    (void)second;
    abort();
}
