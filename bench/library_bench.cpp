// The cost of stricomp against a call of the routine it chose through a
// function pointer, on a short and a long pair, linked as users link the
// shared library:
//   library_bench --benchmark_min_time=0.2
// Wall times vary with the machine; the instruction count per call is what
// bench/library_dispatch_callgrind.sh measures.

#include "stricomp.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

stricomp_function ActiveRoutine()
{
    const struct stricomp_routine* routines = stricomp_routines();
    for (std::size_t index = 0; index < stricomp_routine_count(); ++index)
        if (std::strcmp(routines[index].name, stricomp_active_name()) == 0)
            return routines[index].function;
    return nullptr;
}

const std::string kShortFirst = "Hello";
const std::string kShortSecond = "hELLO";
const std::string kLongFirst = std::string(200, 'q') + "x";
const std::string kLongSecond = std::string(200, 'Q') + "y";

void Dispatcher(benchmark::State& state, const std::string& first, const std::string& second)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(stricomp(first.c_str(), second.c_str()));
}

void Pointer(benchmark::State& state, const std::string& first, const std::string& second)
{
    stricomp_function routine = ActiveRoutine();
    benchmark::DoNotOptimize(routine);
    for (auto _ : state)
        benchmark::DoNotOptimize(routine(first.c_str(), second.c_str()));
}

BENCHMARK_CAPTURE(Dispatcher, short, kShortFirst, kShortSecond);
BENCHMARK_CAPTURE(Pointer, short, kShortFirst, kShortSecond);
BENCHMARK_CAPTURE(Dispatcher, long, kLongFirst, kLongSecond);
BENCHMARK_CAPTURE(Pointer, long, kLongFirst, kLongSecond);

} // namespace

BENCHMARK_MAIN();
