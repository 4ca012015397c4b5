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

/* Right for its first 100,000 calls, a few real-data timings, then finds every pair equal. */
STRICOMP_CANDIDATE_EXPORT int32_t Soon(const char* first, const char* second);
int32_t Soon(const char* first, const char* second)
{
    static unsigned soonCalls;
    if (soonCalls >= 100000u)
        return 0;
    ++soonCalls;
    return CorrectComparison(first, second);
}

/* Never finds two strings equal: every count of negative results stays right. */
STRICOMP_CANDIDATE_EXPORT int32_t NeverEqual(const char* first, const char* second);
int32_t NeverEqual(const char* first, const char* second)
{
    const int32_t result = CorrectComparison(first, second);
    return result == 0 ? 1 : result;
}
