/*
 * Prints the steps of a running command and remembers which command it is, so that the session can
 * ask at the end whose outcome to print.
 */
#include "frontends/console/ConsoleProgress.h"

#include <ostream>
#include <utility>

namespace console {

ProgressReporter::ProgressReporter(const ui::MainWindow& window, platform::PerformanceCounter& counter,
                                   std::ostream& err)
    : window_(window), err_(err), text_(window, counter)
{
}

void ProgressReporter::CommandStarting(const ui::Control& command)
{
    command_ = &command;
    if (&command == &window_.ValidateButton || &command == &window_.BenchmarkButton)
        err_ << text_.CommandText(command) << '\n' << std::flush;
}

void ProgressReporter::StepStarting(const ui::ProgressStep& step)
{
    // The first command known is kept, so steps told by a nested command do not replace the outer
    // one.
    if (command_ == nullptr)
        command_ = step.command;
    err_ << text_.StepText(step) << '\n' << std::flush;
}

const ui::Control* ProgressReporter::CommandEnded()
{
    text_.CommandEnded();
    // Clearing it makes a second call return null, which keeps an outcome from being printed
    // twice.
    return std::exchange(command_, nullptr);
}

} // namespace console
