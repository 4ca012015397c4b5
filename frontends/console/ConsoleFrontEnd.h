#pragma once

#include "platform/PerformanceCounter.h"
#include "ui/Services.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace console {

// The switch that asks for the console even where a display could be opened.
inline constexpr const char* kConsoleSwitch = "--console";

// Runs the main window without a display: the batch switches as in the
// window, then the console's commands in the order given. Report lines go
// to out as they are added, progress and errors to err. Returns the exit
// status: 0 when nothing failed.
int RunConsole(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               platform::PerformanceCounter& counter, ui::ReportPrinter& printer);

} // namespace console
