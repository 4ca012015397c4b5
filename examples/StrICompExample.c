/* A small correct routine to validate and time beside the field. */
#include "StrICompCandidate.h"

int32_t StrIComp(const char* first, const char* second)
{
    const unsigned char* left = (const unsigned char*)first;
    const unsigned char* right = (const unsigned char*)second;
    for (;;) {
        unsigned a = *left++;
        unsigned b = *right++;
        /* Unsigned wrap-around makes this one test for 'a' to 'z'. */
        if (a - 'a' < 26u)
            a -= 'a' - 'A';
        if (b - 'a' < 26u)
            b -= 'a' - 'A';
        if (a != b || a == 0)
            return (int32_t)a - (int32_t)b;
    }
}
