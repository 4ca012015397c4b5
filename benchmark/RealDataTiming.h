#pragma once

#include "benchmark/RealDataSets.h"
#include "candidates/Candidate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace benchmarking {

// Figures stay meaningful on a shared machine only as medians of many
// repetitions: 21 keep a slow spell of a few seconds out of the median and
// the whole field under 30 s on one processor.
inline constexpr int kRealDataRepetitions = 21;

// A routine timed in a process of its own (a guest's), one workload at a
// time, there as here (see TimePairs). Once it has failed it is timed no more.
class TimingElsewhere {
public:
    virtual ~TimingElsewhere() = default;
    // Times every pair of workload `index` in both orders where the routine
    // runs: the nanoseconds the calls took, or none when it failed.
    virtual std::optional<std::int64_t> Time(std::size_t index, const RealDataWorkload& workload) = 0;
    // After the last repetition: checks every pair's results in both orders
    // and ends the routine's process.
    virtual void Finish(std::span<const RealDataWorkload> workloads) = 0;
    // Why it failed: "failed on <workload>: <reason>"; empty while it has not.
    virtual const std::string& Failure() const = 0;
    // The alignment digit its own process found.
    virtual char AlignmentDigit() const = 0;
};

// A routine the real-data benchmark times: a field entry, a guest, or a
// routine from outside the program (the C library's), which is only shown.
// A guest is timed elsewhere; its function is then never called here.
struct TimedRoutine {
    std::string name;
    CandidateFunction function;
    bool outside = false;
    std::shared_ptr<TimingElsewhere> elsewhere = nullptr;
};

// One timing: the nanoseconds between the two clock reads around the calls,
// and how many of the calls returned a negative result.
struct PairsTiming {
    std::int64_t nanoseconds = 0;
    std::int64_t negatives = 0;
};

// The median and the quartiles of a set of samples.
struct Quartiles {
    double lower = 0;
    double median = 0;
    double upper = 0;
};

// The entries' order in repetition `repetition` of `count` entries: repetition
// r starts with entry r modulo count and goes on in index order, so each
// entry is timed first (and last) as often as the others.
std::vector<int> RotatedOrder(int count, int repetition);

// The quartiles by linear interpolation between closest ranks (the method
// spreadsheets and numpy use by default); all zero for no samples.
Quartiles QuartilesOf(std::vector<double> samples);

// The clock the timing reads: nanoseconds from any fixed origin.
using NanosecondClock = std::function<std::int64_t()>;

// Told after each repetition: how many are done of how many.
using RepetitionDone = std::function<void(int done, int total)>;

// Each routine's nanoseconds per call on each workload, one sample per repetition:
// samples[routine][workload][repetition].
using RealDataSamples = std::vector<std::vector<std::vector<double>>>;

// Reads the clock, calls the routine on every pair in both orders, reads the
// clock again: the timing every routine gets, here or in its own process. A
// fault in the routine is thrown as platform::HardwareFault.
PairsTiming TimePairs(CandidateFunction function, std::span<const StringPair> pairs, const NanosecondClock& clock);

// Times every routine on every workload `repetitions` times: repetition r
// walks the workloads in order and, on each, the routines in RotatedOrder(r);
// one timing is TimePairs, here or elsewhere. Runs on the calling thread (pin
// it first). A routine that faults here ends the timing with
// std::runtime_error naming it; one timed elsewhere that failed is left out
// of the later timings and its samples end where it failed. The routines
// timed elsewhere are finished after the last repetition.
RealDataSamples TimeRealData(std::span<const TimedRoutine> routines, std::span<const RealDataWorkload> workloads,
                             int repetitions, const NanosecondClock& clock, const RepetitionDone& done = nullptr);

// The process's monotonic clock.
std::int64_t MonotonicNanoseconds();

} // namespace benchmarking
