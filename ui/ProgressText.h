#pragma once

#include "platform/PerformanceCounter.h"
#include "ui/MainWindow.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// "about 12 s left" (up to five minutes), "about 7 min left" or "about 2 h left".
std::string TimeLeft(double seconds);

// The text that tells a step of a long command as it starts, beginning
// "Running ": the command, which run or pass of how many, the entry (with
// its place in the field for the commands that walk it), and, once a step is
// done, an estimate of the time the command has left, from the time taken
// so far by the steps done (which hold the work done ahead on other threads).
class ProgressText {
public:
    ProgressText(const MainWindow& window, platform::PerformanceCounter& counter);

    // "Running Validate: StrIComp_RTL", the command's caption when idle and the entry selected.
    std::string CommandText(const Control& command) const;
    std::string StepText(const ProgressStep& step);
    // The command has ended: the next step starts the clock again.
    void CommandEnded() { timed_ = nullptr; }

private:
    std::string IdleCaption(const Control& command) const;
    std::int64_t Now();

    const MainWindow& window_;
    platform::PerformanceCounter& counter_;
    std::vector<std::pair<const Control*, std::string>> idleCaptions_;
    // The command whose steps are timed from started_ on.
    const Control* timed_ = nullptr;
    std::int64_t frequency_ = 0;
    std::int64_t started_ = 0;
    // The steps already done when the clock started: the rate is taken over the steps since.
    int stepAtStart_ = 0;
};

} // namespace ui
