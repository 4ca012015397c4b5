#pragma once

#include "platform/PerformanceCounter.h"
#include "ui/MainWindow.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace console {

// "about 12 s left" (up to five minutes), "about 7 min left" or "about 2 h left".
std::string TimeLeft(double seconds);

// Announces on the error stream each step of a long command as it starts,
// on a line of its own that begins "Running ": the command, which run or
// pass of how many, the entry (with its place in the field for the commands
// that walk it), and, once a step is done, an estimate of the time the
// command has left, from the time taken so far by the steps done (which
// hold the work done ahead on other threads).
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
    std::string IdleCaption(const ui::Control& command) const;
    std::int64_t Now();

    const ui::MainWindow& window_;
    platform::PerformanceCounter& counter_;
    std::ostream& err_;
    std::vector<std::pair<const ui::Control*, std::string>> idleCaptions_;
    const ui::Control* command_ = nullptr;
    // The command whose steps are timed from started_ on.
    const ui::Control* timed_ = nullptr;
    std::int64_t frequency_ = 0;
    std::int64_t started_ = 0;
};

} // namespace console
