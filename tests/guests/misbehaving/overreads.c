/* Correct, but looks at the byte after the first string's terminator. */
#include "CorrectComparison.h"

#include <string.h>

int32_t StrIComp(const char* first, const char* second)
{
    (void)((volatile const char*)first)[strlen(first) + 1];
    return CorrectComparison(first, second);
}
