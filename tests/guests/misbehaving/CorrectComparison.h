/* The comparison every misbehaving guest makes when it is not misbehaving. */
#include "StrICompCandidate.h"

static inline int32_t CorrectComparison(const char* first, const char* second)
{
    /* Keeps the self-comparison grid of Validate quick. */
    if (first == second)
        return 0;
    const unsigned char* left = (const unsigned char*)first;
    const unsigned char* right = (const unsigned char*)second;
    for (;;) {
        unsigned a = *left++;
        unsigned b = *right++;
        if (a - 'a' < 26u)
            a -= 'a' - 'A';
        if (b - 'a' < 26u)
            b -= 'a' - 'A';
        if (a != b || a == 0)
            return (int32_t)a - (int32_t)b;
    }
}
