// The three timed workloads, measured two ways on the same data: by Google
// Benchmark over many short iterations ("Loops/..."), and by the program's
// own timing frame, eight repetitions of the full workload on the system
// counter with the smallest kept ("Frame/..."). Both report nanoseconds per
// candidate call, so their ratio shows whether the frame measures what the
// loops cost. "Command/..." runs the whole Benchmark command and reports its
// three results converted back to nanoseconds per call (rounding included).
// "Paired/..." takes both kinds of measurement side by side and reports
// their ratio, which the machine's slow spells move least.
// Every measurement is repeated; "_min" and "_median" lines are the ones to
// read. Pick candidates with --benchmark_filter.

#include "app/ProgramModules.h"
#include "benchmark/BenchmarkCommand.h"
#include "benchmark/SubBenchmarks.h"
#include "benchmark/TimingFrame.h"
#include "registry/CandidateRegistry.h"
#include "ui/MainWindow.h"
#include "validation/RandomGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Candidates timed by default: the reference and one of each family.
const char* const kCandidates[] = {"StrIComp_RTL", "StrIComp_QVR_IA32_10_a", "StrIComp_MEZ_IA32_1_a",
                                   "StrIComp_TAW_Pas_10_a", "StrIComp_QVR_Pas_6_a"};

struct Workload {
    const char* name;
    benchmarking::PairLoops (*loops)(const benchmarking::DataSets&, int);
    int productOuterCount;
    // Outer passes per Google Benchmark iteration: a few milliseconds each.
    int iterationOuterCount;
    double weight;
};

const Workload kWorkloads[] = {
    {"MixedStrings", &benchmarking::MixedStringLoops, benchmarking::kOuterCounts.mixedStrings, 30,
     benchmarking::kMixedStringWeight},
    {"PrefixChain", &benchmarking::PrefixChainLoops, benchmarking::kOuterCounts.prefixChain, 1,
     benchmarking::kPrefixChainWeight},
    {"Names", &benchmarking::NameLoops, benchmarking::kOuterCounts.names, 30, benchmarking::kNameWeight},
};

double CallsPerOuterPass(const benchmarking::PairLoops& loops)
{
    return 2.0 * (loops.firstTo - loops.firstFrom + 1) * (loops.secondTo - loops.secondFrom + 1);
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

void Loops(benchmark::State& state, CandidateFunction candidate, const Workload* workload)
{
    const benchmarking::PairLoops loops = workload->loops(SharedDataSets(), workload->iterationOuterCount);
    benchmarking::CallResults results;
    for (auto _ : state) {
        benchmarking::RunPairLoops(candidate, loops, results);
        benchmark::DoNotOptimize(results);
    }
    const double calls = CallsPerOuterPass(loops) * workload->iterationOuterCount;
    state.counters["ns_per_call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Frame(benchmark::State& state, CandidateFunction candidate, const Workload* workload)
{
    const benchmarking::PairLoops loops = workload->loops(SharedDataSets(), workload->productOuterCount);
    platform::PerformanceCounter& counter = platform::SystemCounter();
    std::int64_t frequency = 0;
    counter.QueryFrequency(frequency);
    benchmarking::CallResults results;
    double smallestSeconds = 0;
    for (auto _ : state) {
        const benchmarking::ElapsedCounts elapsed = benchmarking::TimeRepetitions(counter, candidate, loops, results);
        smallestSeconds = static_cast<double>(*std::ranges::min_element(elapsed)) / static_cast<double>(frequency);
        state.counters["result"] = benchmarking::WeightedTime(elapsed, frequency, workload->weight);
    }
    state.counters["ns_per_call"] = smallestSeconds * 1e9 / (CallsPerOuterPass(loops) * workload->productOuterCount);
}

// The noise of a shared machine comes in spells of seconds that can double a
// call's cost, so a comparison is only fair between measurements taken side
// by side. Each iteration takes the fastest of eight short loop runs, then
// the frame's full eight repetitions, and keeps their ratio; the median
// ratio is reported.
void Paired(benchmark::State& state, CandidateFunction candidate, const Workload* workload)
{
    const benchmarking::PairLoops shortLoops = workload->loops(SharedDataSets(), workload->iterationOuterCount);
    const benchmarking::PairLoops productLoops = workload->loops(SharedDataSets(), workload->productOuterCount);
    platform::PerformanceCounter& counter = platform::SystemCounter();
    std::int64_t frequency = 0;
    counter.QueryFrequency(frequency);
    benchmarking::CallResults results;
    std::vector<double> ratios;
    for (auto _ : state) {
        const benchmarking::ElapsedCounts loopRuns = benchmarking::TimeRepetitions(counter, candidate, shortLoops, results);
        const benchmarking::ElapsedCounts frameRuns = benchmarking::TimeRepetitions(counter, candidate, productLoops, results);
        const double loopPerCall = static_cast<double>(*std::ranges::min_element(loopRuns)) / workload->iterationOuterCount;
        const double framePerCall = static_cast<double>(*std::ranges::min_element(frameRuns)) / workload->productOuterCount;
        ratios.push_back(framePerCall / loopPerCall);
    }
    std::ranges::sort(ratios);
    state.counters["frame_over_loops"] = ratios[ratios.size() / 2];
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
    platform::PerformanceCounter& counter = platform::SystemCounter();
    std::int64_t frequency = 0;
    counter.QueryFrequency(frequency);
    benchmarking::DataSets sets;
    validation::RandomGenerator generator;
    const benchmarking::BenchmarkContext context{window, counter, frequency, sets, generator, platform::SystemLocale()};
    for (auto _ : state) {
        window.ReportRichEdit.Clear();
        benchmarking::BenchmarkButtonClick(context);
    }
    // Fields 3 to 5 of the result line, back in nanoseconds per call.
    const std::string line = window.ReportRichEdit.Line(0);
    std::vector<std::string> fields;
    for (std::size_t start = 0, tab = 0; tab != std::string::npos; start = tab + 1) {
        tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
    }
    for (std::size_t w = 0; w < std::size(kWorkloads); ++w) {
        const Workload& workload = kWorkloads[w];
        const double calls = CallsPerOuterPass(workload.loops(sets, 1)) * workload.productOuterCount;
        state.counters[std::string(workload.name) + "_ns_per_call"] =
            std::stod(fields[2 + w]) / workload.weight * 1e9 / calls;
    }
    state.counters["total"] = std::stod(fields[5]);
}

// The machines are shared: slow spells only ever add time, so the fastest
// repetition is the one to compare, as the program's own frame does.
double Smallest(const std::vector<double>& values)
{
    return *std::ranges::min_element(values);
}

} // namespace

int main(int argc, char** argv)
{
    InitializeProgramModules();
    const auto entries = registry::Entries();
    for (const char* name : kCandidates) {
        const auto entry = std::ranges::find_if(entries, [&](const registry::Entry& e) { return std::string(e.displayName) == name; });
        if (entry == entries.end())
            continue;
        for (const Workload& workload : kWorkloads) {
            benchmark::RegisterBenchmark((std::string("Loops/") + workload.name + "/" + name).c_str(), Loops,
                                         entry->function, &workload)
                ->UseRealTime()
                ->Repetitions(9)
                ->ComputeStatistics("min", Smallest)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((std::string("Frame/") + workload.name + "/" + name).c_str(), Frame,
                                         entry->function, &workload)
                ->Iterations(1)
                ->Repetitions(3)
                ->ComputeStatistics("min", Smallest)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
        }
        for (const Workload& workload : kWorkloads)
            benchmark::RegisterBenchmark((std::string("Paired/") + workload.name + "/" + name).c_str(), Paired,
                                         entry->function, &workload)
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Command/") + name).c_str(), Command,
                                     static_cast<int>(entry - entries.begin()))
            ->Iterations(1)
            ->Repetitions(3)
            ->ComputeStatistics("min", Smallest)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FinalizeProgramModules();
    return 0;
}
