#pragma once

#include "benchmark/DataSets.h"
#include "platform/Locale.h"
#include "platform/PerformanceCounter.h"
#include "report/ReportLines.h"
#include "ui/MainWindow.h"

#include <cstdint>
#include <functional>

namespace benchmarking {

// How often each workload walks its set per repetition.
struct OuterCounts {
    int mixedStrings = 3000;
    int prefixChain = 10;
    int names = 3000;
};

// The counts every measurement of the program uses; tests shrink them.
inline constexpr OuterCounts kOuterCounts{};

// What the benchmark commands act on, all owned by the main window or the
// program: the window's controls, the counter and its frequency (read once at
// start-up), the data sets, the shared generator and the user's locale.
struct BenchmarkContext {
    ui::MainWindow& window;
    platform::PerformanceCounter& counter;
    std::int64_t frequency;
    DataSets& dataSets;
    validation::RandomGenerator& generator;
    const platform::Locale& locale;
    OuterCounts outerCounts = kOuterCounts;
    // Told of every Benchmark run's record, those of the sweeps too.
    std::function<void(const report::BenchmarkResult& result)> onResult = nullptr;
};

} // namespace benchmarking
