#pragma once

#include "platform/PerformanceCounter.h"
#include "ui/MainWindow.h"
#include "ui/ProgressText.h"

#include <iosfwd>

namespace console {

// Announces on the error stream each step of a long command as it starts,
// on a line of its own, as ui::ProgressText tells it.
class ProgressReporter {
public:
    ProgressReporter(const ui::MainWindow& window, platform::PerformanceCounter& counter, std::ostream& err);

    // The console is about to run command; a single Validate or Benchmark
    // names its entry here.
    void CommandStarting(const ui::Control& command);
    void StepStarting(const ui::ProgressStep& step);
    // The outermost command that ran since the last call, or none: the one
    // the console started, else the one whose steps were told (batch mode).
    const ui::Control* CommandEnded();

private:
    const ui::MainWindow& window_;
    std::ostream& err_;
    ui::ProgressText text_;
    const ui::Control* command_ = nullptr;
};

} // namespace console
