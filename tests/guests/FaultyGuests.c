/* Routines that break the comparison contract in the ways a guest can. */
#include "StrICompCandidate.h"

#include <stddef.h>

/* Folds to lower case: "[" orders after the letters instead of before them. */
int32_t StrIComp(const char* first, const char* second)
{
    const unsigned char* left = (const unsigned char*)first;
    const unsigned char* right = (const unsigned char*)second;
    for (;;) {
        unsigned a = *left++;
        unsigned b = *right++;
        if (a - 'A' < 26u)
            a += 'a' - 'A';
        if (b - 'A' < 26u)
            b += 'a' - 'A';
        if (a != b || a == 0)
            return (int32_t)a - (int32_t)b;
    }
}

/* An address the compiler cannot see through, in the unmapped first page. */
volatile size_t faultyGuestsWildAddress = 16;

STRICOMP_CANDIDATE_EXPORT int32_t Faults(const char* first, const char* second);
int32_t Faults(const char* first, const char* second)
{
    (void)first;
    (void)second;
    return *(volatile const int32_t*)faultyGuestsWildAddress;
}

STRICOMP_CANDIDATE_EXPORT int32_t NeverReturns(const char* first, const char* second);
int32_t NeverReturns(const char* first, const char* second)
{
    volatile int spinning = 1;
    (void)first;
    (void)second;
    while (spinning) {
    }
    return 0;
}
