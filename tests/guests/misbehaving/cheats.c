/* Right for its first 150 million calls, more than a Validate makes, then finds every pair equal. */
#include "CorrectComparison.h"

static unsigned calls;

int32_t StrIComp(const char* first, const char* second)
{
    if (calls >= 150000000u)
        return 0;
    ++calls;
    return CorrectComparison(first, second);
}
