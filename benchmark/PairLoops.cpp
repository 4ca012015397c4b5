#include "benchmark/PairLoops.h"

#include <cstddef>

namespace benchmarking {

void RunPairLoops(CandidateFunction candidate, const PairLoops& loops, CallResults& results)
{
    if (loops.outerCount <= 0 || loops.firstTo < loops.firstFrom || loops.secondTo < loops.secondFrom)
        return;
    // Everything the loops need sits in locals: a call through the pointer may
    // change any memory the compiler can see, so fields would be reloaded
    // after every call. The second index runs from -count up to 0 against the
    // end of its range, so that one add and one branch close the innermost
    // step, and the non-empty ranges checked above let every loop test at its
    // end only.
    const char* const* const firstBegin = loops.strings + loops.firstFrom;
    const char* const* const firstEnd = loops.strings + loops.firstTo + 1;
    const char* const* const secondEnd = loops.strings + loops.secondTo + 1;
    const std::ptrdiff_t secondCount = std::ptrdiff_t{loops.secondTo} - loops.secondFrom + 1;
    std::int32_t firstOrder = results.firstOrder;
    std::int32_t reverseOrder = results.reverseOrder;
    int outer = loops.outerCount;
    do {
        const char* const* firstEntry = firstBegin;
        do {
            const char* const first = *firstEntry;
            std::ptrdiff_t k = -secondCount;
            do {
                const char* const second = secondEnd[k];
                firstOrder = candidate(first, second);
                reverseOrder = candidate(second, first);
            } while (++k != 0);
        } while (++firstEntry != firstEnd);
    } while (--outer != 0);
    results.firstOrder = firstOrder;
    results.reverseOrder = reverseOrder;
}

} // namespace benchmarking
