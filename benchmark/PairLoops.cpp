#include "benchmark/PairLoops.h"

namespace benchmarking {

void RunPairLoops(CandidateFunction candidate, const PairLoops& loops, CallResults& results)
{
    // Locals, not the struct's fields: the compiler must assume that a call
    // through the pointer may change any memory it can reach, and would
    // reload the bounds after every call.
    const char* const* const strings = loops.strings;
    const int firstFrom = loops.firstFrom;
    const int firstTo = loops.firstTo;
    const int secondFrom = loops.secondFrom;
    const int secondTo = loops.secondTo;
    const int outerCount = loops.outerCount;
    std::int32_t firstOrder = results.firstOrder;
    std::int32_t reverseOrder = results.reverseOrder;
    for (int outer = 0; outer < outerCount; ++outer) {
        for (int j = firstFrom; j <= firstTo; ++j) {
            const char* const first = strings[j];
            for (int k = secondFrom; k <= secondTo; ++k) {
                const char* const second = strings[k];
                firstOrder = candidate(first, second);
                reverseOrder = candidate(second, first);
            }
        }
    }
    results.firstOrder = firstOrder;
    results.reverseOrder = reverseOrder;
}

} // namespace benchmarking
