#pragma once

#include "app/FormSettings.h"
#include "frontends/console/ConsoleCommand.h"
#include "platform/PerformanceCounter.h"
#include "ui/Services.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {
class TMainForm;
} // namespace app

namespace console {

// What the console runs: the form's command line and settings, and the
// console's commands in the order given.
struct ConsoleRun {
    std::vector<std::string> arguments;
    app::FormSettings settings;
    std::vector<Command> commands;
    // Printed on the error stream when neither a batch switch nor a command ran.
    std::string usage;
    // Runs on the form before its start-up; tests shrink its work here.
    std::function<void(app::TMainForm& form)> prepareForm;
};

// The exit status when a validation or benchmark line of the run says Failed.
inline constexpr int kFailedLineStatus = 3;

// Runs the main window without a display: the batch switches as in the
// window, then the console's commands in order, stopping at the first error.
// Report lines go to out as they are added, progress and errors to err.
// Returns the exit status: 1 when an error was shown, else kFailedLineStatus
// when a line of the run says Failed, else 0.
int RunConsole(const ConsoleRun& run, std::ostream& out, std::ostream& err, platform::PerformanceCounter& counter,
               ui::ReportPrinter& printer);

} // namespace console
