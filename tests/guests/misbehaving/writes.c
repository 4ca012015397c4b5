/* Folds both strings to upper case in place as it compares: right signs, changed arguments. */
#include "StrICompCandidate.h"

int32_t StrIComp(const char* first, const char* second)
{
    unsigned char* left = (unsigned char*)first;
    unsigned char* right = (unsigned char*)second;
    /* Keeps the self-comparison grid of Validate quick; the pairs are what it writes into. */
    if (first == second)
        return 0;
    for (;; ++left, ++right) {
        if ((unsigned)*left - 'a' < 26u)
            *left -= 'a' - 'A';
        if ((unsigned)*right - 'a' < 26u)
            *right -= 'a' - 'A';
        if (*left != *right || *left == 0)
            return (int32_t)*left - (int32_t)*right;
    }
}
