#pragma once

#include "app/FormSettings.h"
#include "platform/PerformanceCounter.h"
#include "ui/Services.h"

#include <string>
#include <vector>

namespace qt {

// Runs the program's window on the desktop until it closes or a command
// ends the program; the command line is argv without Qt's own options, the
// settings those the command line gave. Start-up errors (refused
// --candidate switches) are shown in one error box before the window opens.
// Returns the exit code: 0 after a normal close.
int RunQtFrontEnd(int argc, char** argv, platform::PerformanceCounter& counter, const app::FormSettings& settings,
                  const std::vector<std::string>& startupErrors = {});

// The same inside a running QApplication, printing on the given printer:
// the desktop's dialogs, the main form's start-up, the window, posted
// messages once the event loop runs, and the main form's destruction.
int RunMainWindow(const std::vector<std::string>& arguments, platform::PerformanceCounter& counter,
                  ui::ReportPrinter& printer, const app::FormSettings& settings = {},
                  const std::vector<std::string>& startupErrors = {});

} // namespace qt
