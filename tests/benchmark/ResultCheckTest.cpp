/*
 * Tests the check that compares a candidate's answers with those of the reference after timing. It
 * must report a wrong answer given during the check as well as a wrong last answer left by the
 * timed runs. CheckMessage turns the error into its text, or into an empty string when nothing was
 * thrown, so that table rows can compare messages.
 */
#include "benchmark/DataSets.h"
#include "benchmark/PairLoops.h"
#include "benchmark/ResultCheck.h"
#include "benchmark/SubBenchmarks.h"
#include "candidates/StrIComp.h"
#include "platform/FaultGuard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

namespace benchmark_test {
namespace {

using benchmarking::CallResults;
using benchmarking::PairLoops;

const char* const kStrings[] = {"", "abc", "ABD", "b", "ab"};

// Right, except that "ABD" against "b" answers the wrong way.
extern "C" std::int32_t WrongOnOnePair(const char* first, const char* second)
{
    // The right answer is negative, as 'a' sorts before 'b'. The reverse order goes on to
    // StrIComp.
    if (std::strcmp(first, "ABD") == 0 && std::strcmp(second, "b") == 0)
        return 1;
    return StrIComp(first, second);
}

extern "C" std::int32_t TrapsAlways(const char*, const char*)
{
    __builtin_trap();
}

std::set<const void*> callers;

// Without noinline the call could vanish into its caller, and the return address would no longer
// identify the call.
extern "C" [[gnu::noinline]] std::int32_t NotesItsCaller(const char* first, const char* second)
{
    callers.insert(__builtin_return_address(0));
    return StrIComp(first, second);
}

std::string CheckMessage(CandidateFunction candidate, const PairLoops& loops, const CallResults& timedLast)
{
    try {
        benchmarking::CheckPairResults(candidate, loops, timedLast);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(CheckPairResults, NamesTheFirstCallWhoseSignDiffersFromTheReference)
{
    const PairLoops loops{kStrings, 0, 4, 0, 4, 3};
    // The timed runs' last pair is "ab" against itself.
    const CallResults lastRight{0, 0};
    // In the last row -3 is the timed answer for "ab" against itself, where 0 is right. New calls
    // answer correctly, so only timedLast can reveal it.
    struct Case {
        const char* what;
        CandidateFunction candidate;
        CallResults timedLast;
        std::string message;
    } cases[] = {
        {"the reference itself", &StrIComp, lastRight, ""},
        {"one pair in one order", &WrongOnOnePair, lastRight,
         "Function returned a wrong result in Benchmark String1: ABD String2: b"},
        {"right when checked, not when timed", &StrIComp, {0, -3},
         "Function returned a wrong result in Benchmark String1: ab String2: ab"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(CheckMessage(row.candidate, loops, row.timedLast), row.message);
    }
}

TEST(CheckPairResults, TurnsAFaultIntoAnError)
{
    // A single pair, "abc" and "ABD", with timed signs that are right, so only the trap can end
    // the check.
    EXPECT_THROW(benchmarking::CheckPairResults(&TrapsAlways, {kStrings, 1, 1, 2, 2, 1}, {-1, 1}),
                 platform::HardwareFault);
}

TEST(CheckPairResults, CallsFromWhereTheTimedLoopsCall)
{
    benchmarking::DataSets sets;
    const PairLoops loops = benchmarking::NameLoops(sets, 1);
    CallResults results;
    callers.clear();
    benchmarking::RunPairLoops(&NotesItsCaller, loops, results);
    const std::set<const void*> timedCallers = callers;
    callers.clear();
    benchmarking::CheckPairResults(&NotesItsCaller, loops, results);
    // Two addresses, one call instruction for each order. A check with call instructions of its
    // own would record other addresses, and the sets would differ.
    EXPECT_EQ(timedCallers.size(), 2u);
    EXPECT_EQ(callers, timedCallers);
}

} // namespace
} // namespace benchmark_test
