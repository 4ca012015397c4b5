#include "benchmark/ResultCheck.h"

#include "candidates/Candidate.h"
#include "candidates/StrIComp.h"
#include "platform/FaultGuard.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace benchmarking {
namespace {

bool SameSign(std::int64_t result, std::int64_t reference)
{
    return candidates::ResultSign(result) == candidates::ResultSign(reference);
}

// The pair a wrong result was met on: its strings in the order of the call.
struct WrongPair {
    const char* first = nullptr;
    const char* second = nullptr;
};

// True when both results of comparing first with second, as the candidate
// gave them, have the reference's signs; else wrong names the call.
bool BothOrdersRight(const char* first, const char* second, const CallResults& results, WrongPair& wrong)
{
    if (!SameSign(results.firstOrder, StrIComp(first, second))) {
        wrong = {first, second};
        return false;
    }
    if (!SameSign(results.reverseOrder, StrIComp(second, first))) {
        wrong = {second, first};
        return false;
    }
    return true;
}

} // namespace

void CheckPairResults(CandidateFunction candidate, const PairLoops& loops, const CallResults& timedLast)
{
    if (loops.outerCount <= 0 || loops.firstTo < loops.firstFrom || loops.secondTo < loops.secondFrom)
        return;
    WrongPair wrong;
    // The guarded body owns nothing: a fault abandons it without unwinding.
    platform::RunUnderFaultGuard([&] {
        if (!BothOrdersRight(loops.strings[loops.firstTo], loops.strings[loops.secondTo], timedLast, wrong))
            return;
        for (int first = loops.firstFrom; first <= loops.firstTo; ++first) {
            for (int second = loops.secondFrom; second <= loops.secondTo; ++second) {
                CallResults results;
                RunPairLoops(candidate, {loops.strings, first, first, second, second, 1}, results);
                if (!BothOrdersRight(loops.strings[first], loops.strings[second], results, wrong))
                    return;
            }
        }
    });
    if (wrong.first != nullptr)
        throw std::runtime_error(std::string("Function returned a wrong result in Benchmark String1: ") + wrong.first +
                                 " String2: " + wrong.second);
}

} // namespace benchmarking
