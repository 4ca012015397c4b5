/*
 * Tests the loops that call a candidate on pairs, the eight timed repetitions around them, the
 * weighting of the smallest count, and the callback of the sub-benchmarks. The recording candidate
 * logs its arguments in recordedCalls and answers with the call number, so the results tell which
 * call came last. Two of the fake counters note the length of that log when they are read, which
 * ties clock reads to calls. The log is global, so a test that looks at it must clear it first.
 */
#include "benchmark/DataSets.h"
#include "benchmark/PairLoops.h"
#include "benchmark/SubBenchmarks.h"
#include "benchmark/TimingFrame.h"
#include "platform/FaultGuard.h"
#include "registry/CandidateRegistry.h"

#include "BenchmarkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace benchmark_test {
namespace {

using benchmarking::CallResults;
using benchmarking::ElapsedCounts;
using benchmarking::PairLoops;

// What the recording candidate saw, in call order; it returns its call number.
std::vector<std::pair<const char*, const char*>> recordedCalls;

extern "C" std::int32_t RecordingCandidate(const char* first, const char* second)
{
    // Only the pointers are kept, so entries are told apart by address and not by text.
    recordedCalls.emplace_back(first, second);
    return static_cast<std::int32_t>(recordedCalls.size());
}

extern "C" std::int32_t TrappingCandidate(const char*, const char*)
{
    __builtin_trap();
}

// firstPair and lastPair are indices into the set, in the order of the pair's first call.
// pairsPerPass counts pairs, and a pair makes two calls.
struct WorkloadCase {
    const char* name;
    PairLoops (*loops)(const benchmarking::DataSets&, int);
    const char* const* (benchmarking::DataSets::*set)() const;
    int setSize;
    std::pair<int, int> firstPair;
    std::pair<int, int> lastPair;
    int pairsPerPass;
};

class WorkloadLoops : public ::testing::TestWithParam<WorkloadCase> {};

TEST_P(WorkloadLoops, NestOuterThenFirstThenSecondIndexAndCallBothOrders)
{
    const WorkloadCase& workload = GetParam();
    benchmarking::DataSets sets;
    validation::RandomGenerator generator;
    sets.RebuildPrefixChain(generator);
    const char* const* strings = (sets.*workload.set)();
    std::map<const char*, int> indexOf;
    for (int i = 0; i < workload.setSize; ++i)
        indexOf[strings[i]] = i;

    recordedCalls.clear();
    CallResults results;
    constexpr int kOuterCount = 2;
    benchmarking::RunPairLoops(&RecordingCandidate, workload.loops(sets, kOuterCount), results);

    // For MixedStrings this is 2 * 6162 * 2 = 24648 calls. A mismatch ends the test, since the
    // lines below index the log.
    ASSERT_EQ(recordedCalls.size(), std::size_t(kOuterCount) * workload.pairsPerPass * 2);
    const auto indices = [&](std::size_t call) {
        // at throws for an address outside the set, so a stray pointer fails the test instead of
        // being added as index 0.
        return std::pair(indexOf.at(recordedCalls[call].first), indexOf.at(recordedCalls[call].second));
    };
    const auto swapped = [](std::pair<int, int> pair) { return std::pair(pair.second, pair.first); };
    EXPECT_EQ(indices(0), workload.firstPair);
    EXPECT_EQ(indices(1), swapped(workload.firstPair));
    // Calls 0 and 1 are one pair in both orders, so call 2 opens the next pair. That only the
    // second index has moved shows that it belongs to the inner loop.
    EXPECT_EQ(indices(2), std::pair(workload.firstPair.first, workload.firstPair.second + 1));
    EXPECT_EQ(indices(recordedCalls.size() - 2), workload.lastPair);
    EXPECT_EQ(indices(recordedCalls.size() - 1), swapped(workload.lastPair));
    // The second pass repeats the first.
    EXPECT_EQ(indices(std::size_t(workload.pairsPerPass) * 2), workload.firstPair);
    // The results keep the answers for the last pair, which are the numbers of the last two calls:
    // 24647 and 24648 for MixedStrings.
    EXPECT_EQ(results.firstOrder, static_cast<std::int32_t>(recordedCalls.size() - 1));
    EXPECT_EQ(results.reverseOrder, static_cast<std::int32_t>(recordedCalls.size()));
}

// The lambda's text becomes part of the test name, so the names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Workloads, WorkloadLoops,
    ::testing::Values(
        // Entry 0 never takes part, entry 79 only as string j.
        WorkloadCase{"MixedStrings", &benchmarking::MixedStringLoops, &benchmarking::DataSets::MixedStrings, 80,
                     {1, 1}, {79, 78}, 79 * 78},
        // Every pair, the empty entry 0 and each entry with itself included.
        WorkloadCase{"PrefixChain", &benchmarking::PrefixChainLoops, &benchmarking::DataSets::PrefixChain, 300,
                     {0, 0}, {299, 299}, 300 * 300},
        WorkloadCase{"Names", &benchmarking::NameLoops, &benchmarking::DataSets::Names, 80, {1, 1}, {79, 79},
                     79 * 79}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkloadLoops, NeverPassEntryZeroOfTheFixedSets)
{
    benchmarking::DataSets sets;
    CallResults results;
    for (auto loops : {benchmarking::MixedStringLoops(sets, 1), benchmarking::NameLoops(sets, 1)}) {
        recordedCalls.clear();
        benchmarking::RunPairLoops(&RecordingCandidate, loops, results);
        for (const auto& [first, second] : recordedCalls) {
            // Compares addresses, so another entry with the same text as entry 0 would be
            // accepted.
            ASSERT_NE(first, loops.strings[0]);
            ASSERT_NE(second, loops.strings[0]);
        }
    }
}

// A single pair per repetition: two calls between the two counter reads.
class CountingCounter final : public platform::PerformanceCounter {
public:
    std::vector<std::size_t> callsAtRead;
    bool QueryFrequency(std::int64_t& frequency) override
    {
        frequency = 1000;
        return true;
    }
    bool QueryCounter(std::int64_t& count) override
    {
        callsAtRead.push_back(recordedCalls.size());
        // The n-th read gives 10 * n, so neighbouring reads are 10 apart whatever runs between
        // them.
        count = static_cast<std::int64_t>(callsAtRead.size()) * 10;
        return true;
    }
};

TEST(TimeRepetitions, ReadsTheCounterRightAroundEachOfEightRuns)
{
    const char* const strings[] = {"a", "b"};
    const PairLoops loops{strings, 0, 0, 1, 1, 1};
    CountingCounter counter;
    CallResults results;
    recordedCalls.clear();
    const ElapsedCounts elapsed = benchmarking::TimeRepetitions(counter, &RecordingCandidate, loops, results);
    ASSERT_EQ(counter.callsAtRead.size(), 16u);
    // Even reads start a repetition and odd ones end it: reads 0, 1, 2 and 3 see 0, 2, 2 and 4
    // calls. The candidate must not be called between an end read and the next start read.
    for (std::size_t read = 0; read < 16; ++read)
        EXPECT_EQ(counter.callsAtRead[read], (read + 1) / 2 * 2) << read;
    EXPECT_EQ(elapsed, (ElapsedCounts{10, 10, 10, 10, 10, 10, 10, 10}));
    // Later repetitions overwrite the results, so the answers of calls 15 and 16 remain.
    EXPECT_EQ(results.firstOrder, 15);
    EXPECT_EQ(results.reverseOrder, 16);
}

// Logs every read with the calls made so far: "c" for the thread CPU clock,
// "w" for the wall counter. The CPU clock reads 5 * n * n at its n-th read.
class TracingCounter final : public platform::PerformanceCounter {
public:
    bool hasCpuClock = true;
    int cpuFailsAtRead = 0; // 0: never
    std::string trace;
    bool QueryFrequency(std::int64_t& frequency) override
    {
        frequency = 1000;
        return true;
    }
    bool QueryCounter(std::int64_t& count) override
    {
        trace += "w" + std::to_string(recordedCalls.size()) + " ";
        // The trace grows with every logged read, so this count keeps rising and each elapsed
        // count is above zero.
        count = static_cast<std::int64_t>(trace.size());
        return true;
    }
    bool QueryThreadCpuTime(std::int64_t& nanoseconds) override
    {
        if (!hasCpuClock)
            return false;
        trace += "c" + std::to_string(recordedCalls.size()) + " ";
        ++cpuReads_;
        // Squares give each repetition a time of its own: the first takes 5 * (4 - 1) = 15, the
        // second 5 * (16 - 9) = 35. A time taken between the end of one and the start of the next
        // would be 25 and match nothing.
        nanoseconds = 5 * cpuReads_ * cpuReads_;
        // The failing read is logged and counted before it returns false. Reads count from 1, so a
        // setting of 0 never fails.
        return cpuReads_ != cpuFailsAtRead;
    }

private:
    std::int64_t cpuReads_ = 0;
};

// The CPU clock is read before the wall counter's start read and after its
// end read, so the timed instructions are those of a run without it.
TEST(TimeRepetitions, ReadsTheThreadCpuClockJustOutsideEachTimedRun)
{
    struct Case {
        const char* what;
        bool asked;
        bool hasCpuClock;
        bool cpuRead; // around each repetition
        benchmarking::CpuTimes cpuTimes;
    };
    for (const Case& row : {
             Case{"measured", true, true, true, {15, 35, 55, 75, 95, 115, 135, 155}},
             Case{"not asked for", false, true, false, {}},
             Case{"no CPU clock", true, false, false, {}},
         }) {
        SCOPED_TRACE(row.what);
        const char* const strings[] = {"a", "b"};
        TracingCounter counter;
        counter.hasCpuClock = row.hasCpuClock;
        CallResults results;
        recordedCalls.clear();
        // A leftover value: a run asked for CPU times must replace it, with nothing if there is no
        // clock, and a run that is not asked must leave it.
        benchmarking::CpuTimes cpuTimes{-1};
        const ElapsedCounts elapsed = benchmarking::TimeRepetitions(counter, &RecordingCandidate, {strings, 0, 0, 1, 1, 1},
                                                                    results, row.asked ? &cpuTimes : nullptr);
        // Repetition k runs calls 2k and 2k+1.
        std::string expected;
        for (int k = 0; k < benchmarking::kRepetitions; ++k) {
            const std::string before = std::to_string(2 * k) + " ";
            const std::string after = std::to_string(2 * k + 2) + " ";
            if (row.cpuRead)
                expected += "c" + before;
            expected += "w" + before + "w" + after;
            if (row.cpuRead)
                expected += "c" + after;
        }
        EXPECT_EQ(counter.trace, expected);
        EXPECT_EQ(cpuTimes, row.asked ? row.cpuTimes : benchmarking::CpuTimes{-1});
        EXPECT_GT(*std::min_element(elapsed.begin(), elapsed.end()), 0);
    }
    // A CPU clock that fails once is left alone from then on; the wall timing goes on.
    const char* const strings[] = {"a", "b"};
    TracingCounter counter;
    // Read 4 closes the second repetition. The time already taken for the first is dropped as
    // well, so the vector ends empty.
    counter.cpuFailsAtRead = 4;
    CallResults results;
    recordedCalls.clear();
    benchmarking::CpuTimes cpuTimes;
    benchmarking::TimeRepetitions(counter, &RecordingCandidate, {strings, 0, 0, 1, 1, 1}, results, &cpuTimes);
    EXPECT_TRUE(cpuTimes.empty());
    // Twelve entries of three characters each, covering three repetitions. c4 is the failing read,
    // after which only wall reads appear.
    EXPECT_EQ(counter.trace.substr(0, 36), "c0 w0 w2 c2 c2 w2 w4 c4 w4 w6 w6 w8 ");
    EXPECT_EQ(recordedCalls.size(), 16u);
}

TEST(TimeRepetitions, KeepsEveryElapsedCountInOrder)
{
    benchmark_test::ScriptedCounter counter;
    // Holds a zero, a repeated value and one beyond 32 bits, and its order is not sorted; all of
    // it must come back unchanged.
    const ElapsedCounts script = {40, 0, 17, 9, 1'000'000'000'000, 3, 3, 12};
    for (std::int64_t elapsed : script)
        counter.AddRepetition(elapsed);
    const char* const strings[] = {""};
    CallResults results;
    EXPECT_EQ(benchmarking::TimeRepetitions(counter, &RecordingCandidate, {strings, 0, 0, 0, 0, 0}, results), script);
}

// The readings are handed out in turn, and an empty one stands for a read that fails.
struct CounterFault {
    const char* name;
    std::vector<std::optional<std::int64_t>> readings;
    const char* message;
};

class TimeRepetitionsFault : public ::testing::TestWithParam<CounterFault> {};

TEST_P(TimeRepetitionsFault, EndsTheTimingWithItsMessage)
{
    benchmark_test::ScriptedCounter counter;
    counter.readings = GetParam().readings;
    const char* const strings[] = {""};
    CallResults results;
    try {
        benchmarking::TimeRepetitions(counter, &RecordingCandidate, {strings, 0, 0, 0, 0, 1}, results);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// Readings go in pairs of start and end: the fourth closes the second repetition, the sixteenth
// closes the eighth. In the last row 299 after 300 makes an elapsed count of -1, which is refused,
// while a count of zero is accepted elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Counter, TimeRepetitionsFault,
    ::testing::Values(
        CounterFault{"StartReadFails", {std::nullopt}, "QueryPerformanceCounter failed"},
        CounterFault{"EndReadFails", {100, 200, 300, std::nullopt}, "QueryPerformanceCounter failed"},
        CounterFault{"LastReadFails",
                     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, std::nullopt},
                     "QueryPerformanceCounter failed"},
        CounterFault{"NegativeElapsed", {100, 200, 300, 299}, "Tick counter wrapped around"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeRepetitions, TurnsAFaultInTheCandidateIntoAnError)
{
    benchmark_test::ScriptedCounter counter;
    const char* const strings[] = {"x"};
    CallResults results;
    // The trap fires inside a timed call and must come out as an exception instead of ending the
    // process.
    EXPECT_THROW(benchmarking::TimeRepetitions(counter, &TrappingCandidate, {strings, 0, 0, 0, 0, 1}, results),
                 platform::HardwareFault);
}

struct WeightCase {
    ElapsedCounts elapsed;
    std::int64_t frequency;
    double weight;
    std::int32_t expected;
};

class WeightedTimeCase : public ::testing::TestWithParam<WeightCase> {};

TEST_P(WeightedTimeCase, WeighsTheSmallestCountAndRoundsHalvesToEven)
{
    const WeightCase& c = GetParam();
    EXPECT_EQ(benchmarking::WeightedTime(c.elapsed, c.frequency, c.weight), c.expected);
}

// Serves as count and as frequency, so one second has elapsed and the result is the rounded weight
// itself.
constexpr std::int64_t kSecond = 1'000'000'000;

// At frequency 2 the counts 1, 3, 5 and 7 stand for 0.5, 1.5, 2.5 and 3.5, which round to 0, 2, 2
// and 4. In the last row a weight of 258 gives 0.005813953 * 258, just under 1.5, and so 1.
INSTANTIATE_TEST_SUITE_P(
    Table, WeightedTimeCase,
    ::testing::Values(
        // The smallest of eight wherever it stands.
        WeightCase{{9, 8, 7, 6, 5, 4, 3, 2}, 1, 1.0, 2}, WeightCase{{2, 8, 7, 6, 5, 4, 3, 9}, 1, 1.0, 2},
        WeightCase{{9, 8, 7, 1, 5, 4, 3, 9}, 1, 1.0, 1},
        // Halves go to the even neighbour.
        WeightCase{{5, 9, 9, 9, 9, 9, 9, 9}, 2, 1.0, 2}, WeightCase{{7, 9, 9, 9, 9, 9, 9, 9}, 2, 1.0, 4},
        WeightCase{{1, 9, 9, 9, 9, 9, 9, 9}, 2, 1.0, 0}, WeightCase{{3, 9, 9, 9, 9, 9, 9, 9}, 2, 1.0, 2},
        WeightCase{{0, 9, 9, 9, 9, 9, 9, 9}, 2, 1.0, 0},
        // One second under each product weight, and just below a half.
        WeightCase{{kSecond, kSecond, kSecond, kSecond, kSecond, kSecond, kSecond, kSecond}, kSecond,
                   benchmarking::kMixedStringWeight, 258},
        WeightCase{{kSecond, kSecond, kSecond, kSecond, kSecond, kSecond, kSecond, kSecond}, kSecond,
                   benchmarking::kPrefixChainWeight, 325},
        WeightCase{{kSecond, kSecond, kSecond, kSecond, kSecond, kSecond, kSecond, kSecond}, kSecond,
                   benchmarking::kNameWeight, 255},
        WeightCase{{5'813'953, kSecond, kSecond, kSecond, kSecond, kSecond, kSecond, kSecond}, kSecond,
                   benchmarking::kMixedStringWeight, 1}));

TEST(WeightedTime, RefusesAResultOutsideTheIntegerRange)
{
    const ElapsedCounts elapsed = {5, 5, 5, 5, 5, 5, 5, 5};
    // A frequency of 0 gives no finite time, and INT64_MAX * 258 is far above the largest 32-bit
    // value. Both must throw instead of returning a number.
    EXPECT_THROW(benchmarking::WeightedTime(elapsed, 0, 258.0), std::runtime_error);
    const ElapsedCounts huge = {INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX};
    EXPECT_THROW(benchmarking::WeightedTime(huge, 1, 258.0), std::runtime_error);
}

// Each sub-benchmark tells its callback once, when its eight repetitions are
// timed, what the current candidate answered to the last pair in both orders.
TEST(SubBenchmarks, TellTheLastResultsOnceTheTimingHasEnded)
{
    struct Case {
        const char* name;
        report::WorkloadTiming (*run)(const benchmarking::TimingContext&, const benchmarking::WorkloadTimed&);
        PairLoops (*loops)(const benchmarking::DataSets&, int);
    };
    const Case cases[] = {
        {"mixed", &benchmarking::MixedStringSubBenchmark, &benchmarking::MixedStringLoops},
        {"prefix", &benchmarking::PrefixChainSubBenchmark, &benchmarking::PrefixChainLoops},
        {"names", &benchmarking::NameSubBenchmark, &benchmarking::NameLoops},
    };
    for (const Case& row : cases) {
        BenchmarkFixture fixture;
        std::vector<std::pair<int, CallResults>> told; // counter reads so far, results
        benchmarking::TimingContext timing = fixture.Context({1, 1, 1}).timing;
        // The comparison run below calls the same candidate, so the two must give the same
        // answers.
        timing.entry = registry::CurrentCandidate();
        row.run(timing, [&](const CallResults& last) { told.emplace_back(fixture.counter.reads, last); });
        CallResults expected;
        // One pass is enough, since the last pair is the same for any number of passes.
        benchmarking::RunPairLoops(registry::CurrentCandidate(), row.loops(fixture.dataSets, 1), expected);
        ASSERT_EQ(told.size(), 1u) << row.name;
        // Two reads for each of eight repetitions make 16; a smaller number would mean that the
        // callback ran while the timing was still going on.
        EXPECT_EQ(told[0].first, 2 * benchmarking::kRepetitions) << row.name << ": after the last repetition's reads";
        EXPECT_EQ(told[0].second.firstOrder, expected.firstOrder) << row.name;
        EXPECT_EQ(told[0].second.reverseOrder, expected.reverseOrder) << row.name;
    }
}

} // namespace
} // namespace benchmark_test
