#pragma once

#include "ui/MainWindow.h"

#include <functional>
#include <string>

namespace app {
class TMainForm;
} // namespace app

namespace console {

class ConsoleServices;

// A control of the main window, reached through its member: a misspelt
// control fails to compile.
using ControlAccessor = ui::Control& (*)(ui::MainWindow& window);

template <auto member>
ui::Control& ControlOf(ui::MainWindow& window)
{
    return window.*member;
}

// One console command, run in command-line order: the option as written,
// the control it clicks (if any; its outcome displays are printed after
// it), and what it does to the form.
struct Command {
    std::string option;
    ControlAccessor clicked = nullptr;
    std::function<void(app::TMainForm& form, ConsoleServices& dialogs)> run;
};

// Clicks the control, as the user would.
Command ClickCommand(std::string option, ControlAccessor control);
// Selects list entry index; an index outside the list raises "Invalid
// Function Number" and leaves the selection as it was.
Command SelectCommand(std::string option, int index);
// Clicks the save button with the save dialog answering path.
Command SaveCommand(std::string option, std::string path);
// Ticks "Show Error Dialog".
Command ShowErrorDialogCommand(std::string option);

} // namespace console
