// The vector routines and the dispatched stricomp against the C library's
// strcasecmp, on the pools of VectorPools.h, shuffled, a new pair every
// call so that no branch predictor learns the lengths:
//   taskset -c K vector_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Wall times vary with the machine and its load; compare within one run.

#include "VectorPools.h"
#include "modern/VectorRoutines.h"
#include "stricomp.h"

#include <benchmark/benchmark.h>

#include <strings.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

template <class Compare>
void Run(benchmark::State& state, const Pool& pool, Compare compare)
{
    std::vector<std::size_t> order(pool.first.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::size_t next = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t i = order[next];
        next = next + 1 == order.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(compare(pool.first[i].c_str(), pool.second[i].c_str()));
        bytes += pool.first[i].size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void Strcasecmp(benchmark::State& state, const Pool& (*pool)())
{
    Run(state, pool(), [](const char* a, const char* b) { return strcasecmp(a, b); });
}

void Stricomp(benchmark::State& state, const Pool& (*pool)())
{
    Run(state, pool(), [](const char* a, const char* b) { return stricomp(a, b); });
}

void Vector(benchmark::State& state, const Pool& (*pool)(), CandidateFunction routine)
{
    Run(state, pool(), routine);
}

#define WORKLOAD(name, pool)                                                       \
    BENCHMARK_CAPTURE(Strcasecmp, name, pool);                                     \
    BENCHMARK_CAPTURE(Stricomp, name, pool);                                       \
    BENCHMARK_CAPTURE(Vector, name##_SSE2, pool, &StrIComp_VEC_SSE2_1);            \
    BENCHMARK_CAPTURE(Vector, name##_AVX2, pool, &StrIComp_VEC_AVX2_1);

WORKLOAD(names, &Names)
WORKLOAD(sentences, &Sentences)
WORKLOAD(pages, &Pages)

} // namespace

BENCHMARK_MAIN();
