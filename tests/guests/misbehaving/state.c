/* Right results, but the processor's state left as no caller expects it. */
#define _GNU_SOURCE
#include "CorrectComparison.h"

#include <fenv.h>

STRICOMP_CANDIDATE_EXPORT int32_t RoundsUpAndTraps(const char* first, const char* second);
int32_t RoundsUpAndTraps(const char* first, const char* second)
{
    fesetround(FE_UPWARD);
    /* Inexact stays masked because ordinary rounding raises it; the others, such as division by
       zero, now raise SIGFPE. */
    feenableexcept(FE_ALL_EXCEPT & ~FE_INEXACT);
    return CorrectComparison(first, second);
}

STRICOMP_CANDIDATE_EXPORT int32_t SetsDirection(const char* first, const char* second);
int32_t SetsDirection(const char* first, const char* second)
{
    const int32_t result = CorrectComparison(first, second);
    /* Set after the comparison, so the caller inherits it: its string instructions then step
       downwards. */
    __asm__ volatile("std");
    return result;
}
