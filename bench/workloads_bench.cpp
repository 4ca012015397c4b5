// The three timed workloads against an independent baseline: a minimal
// hand-written loop over the same pairs of the same data sets, written here
// without any of the program's timing code.
//
//   Loop/...    the minimal loop, timed by Google Benchmark over short runs;
//   Frame/...   the program's timing frame (eight repetitions of the full
//               workload on the system counter, smallest kept);
//   Paired/...  both side by side in every iteration, each the fastest of
//               eight runs of the same length; the median ratio frame/loop
//               is the figure to read, as the machine's slow spells move it
//               least;
//   Command/... the whole Benchmark command, its three results converted
//               back to nanoseconds per call (rounding included);
//   Count/...   one run of the frame and one of the minimal loop with a null
//               candidate, for instruction counts, which noise cannot move:
//     valgrind --tool=callgrind --callgrind-out-file=workloads.cg
//       bench/workloads_bench --benchmark_filter='^Count/'
//     callgrind_annotate --inclusive=yes workloads.cg | grep -E 'RunPairLoops|MinimalPairLoops'
//   and divide each inclusive count by the "calls" counter of its line.
// Every timed measurement is repeated; "_min" and "_median" lines are the
// ones to read. Pick candidates with --benchmark_filter.

#include "app/ProgramModules.h"
#include "benchmark/DataSets.h"
#include "benchmark/SubBenchmarks.h"
#include "benchmark/TimingFrame.h"
#include "commands/BenchmarkCommand.h"
#include "registry/CandidateRegistry.h"
#include "ui/MainWindow.h"
#include "validation/RandomGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Returns 0 at once: what is left of a call is the harness around it.
extern "C" [[gnu::noipa]] std::int32_t NullCandidate(const char*, const char*)
{
    return 0;
}

struct Candidate {
    const char* name;
    CandidateFunction function;
};

// Candidates timed by default: the reference and one of each family; null
// shows the floor of the loops themselves.
const char* const kFieldCandidates[] = {"StrIComp_RTL", "StrIComp_QVR_IA32_10_a", "StrIComp_MEZ_IA32_1_a",
                                        "StrIComp_TAW_Pas_10_a", "StrIComp_QVR_Pas_6_a"};

// The pairs of each workload, written out by hand (inclusive bounds), and
// the program's own loops over the same set for the frame.
struct Workload {
    const char* name;
    const char* const* (benchmarking::DataSets::*strings)() const;
    int firstFrom;
    int firstTo;
    int secondFrom;
    int secondTo;
    benchmarking::PairLoops (*programLoops)(const benchmarking::DataSets&, int);
    int productOuterCount;
    // Outer passes of one short run: some milliseconds.
    int shortOuterCount;
};

const Workload kWorkloads[] = {
    {"MixedStrings", &benchmarking::DataSets::MixedStrings, 1, 79, 1, 78, &benchmarking::MixedStringLoops, 3000, 30},
    {"PrefixChain", &benchmarking::DataSets::PrefixChain, 0, 299, 0, 299, &benchmarking::PrefixChainLoops, 10, 1},
    {"Names", &benchmarking::DataSets::Names, 1, 79, 1, 79, &benchmarking::NameLoops, 3000, 30},
};

// The baseline: the same calls in the same order, results kept in locals.
[[gnu::noipa]] std::int32_t MinimalPairLoops(CandidateFunction candidate, const char* const* strings, int firstFrom,
                                             int firstTo, int secondFrom, int secondTo, int outerCount)
{
    std::int32_t firstOrder = 0;
    std::int32_t reverseOrder = 0;
    for (int outer = 0; outer < outerCount; ++outer) {
        for (int j = firstFrom; j <= firstTo; ++j) {
            const char* const first = strings[j];
            for (const char* const* second = strings + secondFrom; second != strings + secondTo + 1; ++second) {
                firstOrder = candidate(first, *second);
                reverseOrder = candidate(*second, first);
            }
        }
    }
    return firstOrder + reverseOrder;
}

std::int32_t RunMinimalLoop(CandidateFunction candidate, const benchmarking::DataSets& sets, const Workload& workload,
                            int outerCount)
{
    return MinimalPairLoops(candidate, (sets.*workload.strings)(), workload.firstFrom, workload.firstTo,
                            workload.secondFrom, workload.secondTo, outerCount);
}

double CallsPerOuterPass(const Workload& workload)
{
    return 2.0 * (workload.firstTo - workload.firstFrom + 1) * (workload.secondTo - workload.secondFrom + 1);
}

// The sets as a Benchmark run sees them: the prefix chain rebuilt once.
benchmarking::DataSets& SharedDataSets()
{
    static benchmarking::DataSets sets;
    static const bool built = [] {
        validation::RandomGenerator generator;
        sets.RebuildPrefixChain(generator);
        return true;
    }();
    (void)built;
    return sets;
}

std::int64_t SystemFrequency()
{
    std::int64_t frequency = 0;
    platform::SystemCounter().QueryFrequency(frequency);
    return frequency;
}

void Loop(benchmark::State& state, CandidateFunction candidate, const Workload* workload)
{
    const benchmarking::DataSets& sets = SharedDataSets();
    for (auto _ : state)
        benchmark::DoNotOptimize(RunMinimalLoop(candidate, sets, *workload, workload->shortOuterCount));
    state.counters["ns_per_call"] =
        benchmark::Counter(CallsPerOuterPass(*workload) * workload->shortOuterCount,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Frame(benchmark::State& state, CandidateFunction candidate, const Workload* workload)
{
    const benchmarking::PairLoops loops = workload->programLoops(SharedDataSets(), workload->productOuterCount);
    const std::int64_t frequency = SystemFrequency();
    benchmarking::CallResults results;
    double smallestSeconds = 0;
    for (auto _ : state) {
        const benchmarking::ElapsedCounts elapsed =
            benchmarking::TimeRepetitions(platform::SystemCounter(), candidate, loops, results);
        smallestSeconds = static_cast<double>(*std::ranges::min_element(elapsed)) / static_cast<double>(frequency);
    }
    state.counters["ns_per_call"] = smallestSeconds * 1e9 / (CallsPerOuterPass(*workload) * workload->productOuterCount);
}

// Each iteration takes the fastest of eight minimal-loop runs, then the
// frame's eight repetitions of the same length, and keeps their ratio.
void Paired(benchmark::State& state, CandidateFunction candidate, const Workload* workload)
{
    const benchmarking::DataSets& sets = SharedDataSets();
    const int outerCount = workload->shortOuterCount * 10;
    const benchmarking::PairLoops loops = workload->programLoops(sets, outerCount);
    benchmarking::CallResults results;
    std::vector<double> ratios;
    for (auto _ : state) {
        double loopSeconds = 1e300;
        for (int run = 0; run < benchmarking::kRepetitions; ++run) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(RunMinimalLoop(candidate, sets, *workload, outerCount));
            loopSeconds = std::min(loopSeconds, std::chrono::duration<double>(Clock::now() - start).count());
        }
        const benchmarking::ElapsedCounts elapsed =
            benchmarking::TimeRepetitions(platform::SystemCounter(), candidate, loops, results);
        const double frameSeconds =
            static_cast<double>(*std::ranges::min_element(elapsed)) / static_cast<double>(SystemFrequency());
        ratios.push_back(frameSeconds / loopSeconds);
    }
    std::ranges::sort(ratios);
    state.counters["frame_over_loop"] = ratios[ratios.size() / 2];
}

// One minimal loop and one frame repetition's loops: run it under callgrind.
void Count(benchmark::State& state, CandidateFunction candidate, const Workload* workload)
{
    const benchmarking::DataSets& sets = SharedDataSets();
    const benchmarking::PairLoops loops = workload->programLoops(sets, workload->shortOuterCount);
    benchmarking::CallResults results;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunMinimalLoop(candidate, sets, *workload, workload->shortOuterCount));
        benchmarking::RunPairLoops(candidate, loops, results);
        benchmark::DoNotOptimize(results);
    }
    state.counters["calls"] = CallsPerOuterPass(*workload) * workload->shortOuterCount;
}

void Command(benchmark::State& state, int entryIndex)
{
    ui::MainWindow window;
    window.ReportRichEdit.Clear();
    window.EmptyEditBoxes();
    for (const registry::Entry& entry : registry::Entries())
        window.FunctionSelectionRadioGroup.items.emplace_back(entry.displayName);
    window.FunctionSelectionRadioGroup.SetItemIndex(entryIndex);
    registry::SelectCandidate(entryIndex);
    benchmarking::DataSets sets;
    validation::RandomGenerator generator;
    const commands::BenchmarkContext context{
        window, {platform::SystemCounter(), SystemFrequency(), sets, generator}, platform::SystemLocale()};
    for (auto _ : state) {
        window.ReportRichEdit.Clear();
        commands::BenchmarkButtonClick(context);
    }
    // Fields 3 to 5 of the result line, back in nanoseconds per call.
    const std::string line = window.ReportRichEdit.Line(0);
    std::vector<std::string> fields;
    for (std::size_t start = 0, tab = 0; tab != std::string::npos; start = tab + 1) {
        tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
    }
    const double weights[] = {benchmarking::kMixedStringWeight, benchmarking::kPrefixChainWeight,
                              benchmarking::kNameWeight};
    for (std::size_t w = 0; w < std::size(kWorkloads); ++w) {
        const Workload& workload = kWorkloads[w];
        const double calls = CallsPerOuterPass(workload) * workload.productOuterCount;
        state.counters[std::string(workload.name) + "_ns_per_call"] = std::stod(fields[2 + w]) / weights[w] * 1e9 / calls;
    }
    state.counters["total"] = std::stod(fields[5]);
}

// The machines are shared: slow spells only ever add time, so the fastest
// repetition is the one to compare, as the program's own frame does.
double Smallest(const std::vector<double>& values)
{
    return *std::ranges::min_element(values);
}

void RegisterTimed(const Candidate& candidate, int entryIndex)
{
    const std::string name = candidate.name;
    for (const Workload& workload : kWorkloads) {
        const std::string suffix = std::string(workload.name) + "/" + name;
        benchmark::RegisterBenchmark(("Loop/" + suffix).c_str(), Loop, candidate.function, &workload)
            ->UseRealTime()
            ->Repetitions(9)
            ->ComputeStatistics("min", Smallest)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Frame/" + suffix).c_str(), Frame, candidate.function, &workload)
            ->Iterations(1)
            ->Repetitions(3)
            ->ComputeStatistics("min", Smallest)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Paired/" + suffix).c_str(), Paired, candidate.function, &workload)
            ->Iterations(9)
            ->Unit(benchmark::kMillisecond);
    }
    if (entryIndex >= 0)
        benchmark::RegisterBenchmark(("Command/" + name).c_str(), Command, entryIndex)
            ->Iterations(1)
            ->Repetitions(3)
            ->ComputeStatistics("min", Smallest)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    app::InitializeProgramModules();
    const Candidate null{"Null", &NullCandidate};
    for (const Workload& workload : kWorkloads)
        benchmark::RegisterBenchmark((std::string("Count/") + workload.name + "/Null").c_str(), Count, null.function,
                                     &workload)
            ->Iterations(1);
    RegisterTimed(null, -1);
    const auto entries = registry::Entries();
    for (const char* name : kFieldCandidates) {
        const auto entry =
            std::ranges::find_if(entries, [&](const registry::Entry& e) { return std::string(e.displayName) == name; });
        if (entry != entries.end())
            RegisterTimed({entry->displayName, entry->function}, static_cast<int>(entry - entries.begin()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app::FinalizeProgramModules();
    return 0;
}
