#pragma once

#include "benchmark/PairLoops.h"
#include "benchmark/RealDataTiming.h"
#include "benchmark/TimingContext.h"
#include "report/ReportLines.h"
#include "validation/EntryValidation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace guests {

// What the program and a guest's own process say to each other over their
// link, one frame per message: its kind, its length and its bytes.
// A real-data task's process then takes requests, one at a time, until its
// link ends: TimeData (a workload's number) answered by DataTimed, CheckData
// answered by DataChecked.
enum class FrameKind : std::uint32_t {
    Task = 1,
    Loaded,
    Refused,
    Progress,
    Validated,
    Timed,
    TimeData,
    DataTimed,
    CheckData,
    DataChecked
};

// The one task a guest's process is started for.
enum class TaskKind : std::uint32_t { Load, Validate, Benchmark, RealData };

struct GuestTask {
    TaskKind kind = TaskKind::Load;
    std::string path;
    std::string symbol;
    std::string name;
    // The shared generator as the task starts.
    validation::RandomGenerator generator;
    benchmarking::OuterCounts outerCounts;
    std::int64_t frequency = 0;
};

// What a Benchmark of a guest gave: the record's timings and error, the last
// results of each workload timed, and the generator as the timing left it.
struct GuestTiming {
    report::BenchmarkResult result;
    std::vector<benchmarking::CallResults> lastResults;
    validation::RandomGenerator generatorAfter;
};

// One real-data timing in a guest's process, or the fault that ended it.
struct DataTiming {
    benchmarking::PairsTiming timing;
    std::string fault;
};

// The signs of a workload's results in a guest's process, two per pair (its
// order, then the reverse), each -1, 0 or 1; or the fault that ended them.
struct DataSigns {
    std::string signs;
    std::string fault;
};

struct Frame {
    FrameKind kind;
    std::string bytes;
};

// Writes a whole frame; false when the link is gone.
bool SendFrame(int link, FrameKind kind, const std::string& bytes);
// Reads the next whole frame: none at the link's end, or for bytes that are
// no frame (a kind unknown, a length beyond any message), which sets
// *malformed when given.
std::optional<Frame> ReceiveFrame(int link, bool* malformed = nullptr);

// Each message's bytes, and back; reading throws std::runtime_error for
// bytes that are no such message.
std::string EncodeTask(const GuestTask& task);
GuestTask DecodeTask(const std::string& bytes);
std::string EncodeOutcome(const validation::EntryOutcome& outcome);
validation::EntryOutcome DecodeOutcome(const std::string& bytes);
std::string EncodeTiming(const GuestTiming& timing);
GuestTiming DecodeTiming(const std::string& bytes);
std::string EncodeDataTiming(const DataTiming& timing);
DataTiming DecodeDataTiming(const std::string& bytes);
std::string EncodeDataSigns(const DataSigns& signs);
DataSigns DecodeDataSigns(const std::string& bytes);
std::string EncodeCount(std::uint64_t count);
std::uint64_t DecodeCount(const std::string& bytes);

} // namespace guests
