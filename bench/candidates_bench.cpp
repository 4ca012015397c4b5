// Speed of every algorithm of the field, one copy each plus the reference,
// called through its function pointer as the harness calls it.
//   candidates_bench --benchmark_min_time=0.05

#include "candidates/StrICompMEZUnit.h"
#include "candidates/StrICompQVRUnit.h"
#include "candidates/StrICompTAW.h"
#include "registry/CandidateRegistry.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The positions a walk compares: up to the first folded difference or the
// common terminator, both included.
std::size_t PositionsWalked(std::string_view first, std::string_view second)
{
    const auto fold = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
    std::size_t position = 0;
    while (position < first.size() && position < second.size() && fold(first[position]) == fold(second[position]))
        ++position;
    return position + 1;
}

// Time per call, and positions compared per second (G/s are bytes per ns).
void ReportCounters(benchmark::State& state, std::size_t callsPerIteration, std::size_t positionsPerIteration)
{
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["per_call"] = benchmark::Counter(iterations * static_cast<double>(callsPerIteration),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes"] = benchmark::Counter(iterations * static_cast<double>(positionsPerIteration),
                                                 benchmark::Counter::kIsRate);
}

// Equal strings of 1000 bytes that differ in the case of every letter: the
// walk runs to the terminator.
void LongEqual(benchmark::State& state, CandidateFunction function)
{
    std::string lower;
    for (int i = 0; i < 1000; ++i)
        lower += static_cast<char>('a' + i % 26);
    std::string upper = lower;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(function(lower.c_str(), upper.c_str()));
    }
    ReportCounters(state, 1, PositionsWalked(lower, upper));
}

// Short pairs as names and words compare: equal, case-different, early and
// late differences, different lengths, empty strings.
void ShortPairs(benchmark::State& state, CandidateFunction function)
{
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Harbour", "harbour"},    {"Hello", "World"},      {"abc", "abd"},          {"", "a"},
        {"StrIComp", "STRICOMP_"}, {"Lantern", "LANTERN"}, {"x", "X"},              {"Tamborel", "Tambourine"},
        {"Result", "result"},      {"Name", "Names"},      {"", ""},                {"January", "JANUARY"},
        {"zebra", "Zebra"},        {"alpha", "beta"},      {"Windows", "windows"},  {"ID", "Id"},
    };
    for (auto _ : state) {
        for (const auto& [first, second] : pairs)
            benchmark::DoNotOptimize(function(first.c_str(), second.c_str()));
    }
    std::size_t positions = 0;
    for (const auto& [first, second] : pairs)
        positions += PositionsWalked(first, second);
    ReportCounters(state, pairs.size(), positions);
}

// One copy per algorithm: the reference and every copy "a".
bool IsTimed(std::string_view displayName)
{
    return displayName == "StrIComp_RTL" || displayName.ends_with("_a");
}

} // namespace

int main(int argc, char** argv)
{
    InitializeStrICompQVRUnit();
    InitializeStrICompMEZUnit();
    InitializeStrICompTAW();
    for (const registry::Entry& entry : registry::Entries()) {
        if (!IsTimed(entry.displayName))
            continue;
        const std::string name(entry.displayName);
        benchmark::RegisterBenchmark(("LongEqual/" + name).c_str(), LongEqual, entry.function);
        benchmark::RegisterBenchmark(("ShortPairs/" + name).c_str(), ShortPairs, entry.function);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FinalizeStrICompTAW();
    FinalizeStrICompQVRUnit();
    return 0;
}
