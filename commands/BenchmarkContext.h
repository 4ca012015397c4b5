#pragma once

#include "benchmark/TimingContext.h"
#include "platform/Locale.h"
#include "report/ReportLines.h"
#include "ui/MainWindow.h"

#include <functional>

namespace commands {

// What the benchmark commands act on, all owned by the main window or the
// program: the window's controls, what the timing needs and the user's locale.
struct BenchmarkContext {
    ui::MainWindow& window;
    benchmarking::TimingContext timing;
    const platform::Locale& locale;
    // Told of every Benchmark run's record, those of the sweeps too.
    std::function<void(const report::BenchmarkResult& result)> onResult = nullptr;
};

} // namespace commands
