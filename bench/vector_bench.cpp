// The vector routines and the dispatched stricomp against the C library's
// strcasecmp, on shuffled pairs that are the same text in random case (so
// each call runs to the terminator, or to a difference near the end), a
// new pair every call so that no branch predictor learns the lengths:
//   taskset -c K vector_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Wall times vary with the machine and its load; compare within one run.

#include "modern/VectorRoutines.h"
#include "stricomp.h"

#include <benchmark/benchmark.h>

#include <strings.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct Pool {
    std::vector<std::string> first;
    std::vector<std::string> second;
};

// count pairs of lengths from shortest to longest; every fourth pair differs in its last byte. The 4 KiB pool (128 KiB) stays within the second-level cache, as a program comparing the same strings again would find them.
Pool MakePool(std::size_t count, std::size_t shortest, std::size_t longest)
{
    std::mt19937 random(30);
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789 _-.";
    Pool pool;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = shortest + random() % (longest - shortest + 1);
        std::string a;
        std::string b;
        for (std::size_t j = 0; j < length; ++j) {
            const char c = letters[random() % letters.size()];
            a += random() % 2 != 0 && c >= 'a' ? static_cast<char>(c - 32) : c;
            b += random() % 2 != 0 && c >= 'a' ? static_cast<char>(c - 32) : c;
        }
        if (i % 4 == 3)
            b.back() = '~';
        pool.first.push_back(a);
        pool.second.push_back(b);
    }
    return pool;
}

const Pool& Names() { static const Pool pool = MakePool(4096, 4, 20); return pool; }
const Pool& Sentences() { static const Pool pool = MakePool(4096, 30, 120); return pool; }
const Pool& Pages() { static const Pool pool = MakePool(16, 4096, 4096); return pool; }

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
