/*
 * Builds the commands the console runs against the form. Each function packs its arguments into a
 * closure, so the window stays untouched until the session calls run. A command that clicks a
 * control also names it in clicked, by which the session finds the outcome to print; the others
 * leave it null.
 */
#include "frontends/console/ConsoleCommand.h"

#include "app/MainUnit.h"
#include "frontends/console/ConsoleServices.h"

#include <stdexcept>
#include <utility>

namespace console {

Command ClickCommand(std::string option, ControlAccessor control)
{
    return {std::move(option), control,
            [control](app::TMainForm& form, ConsoleServices&) { control(form.window).Click(); }};
}

Command SelectCommand(std::string option, int index)
{
    return {std::move(option), nullptr,
            [index](app::TMainForm& form, ConsoleServices&) {
                // Refused before the list stores it: the list only ever holds one of its own entries.
                ui::RadioGroup& list = form.window.FunctionSelectionRadioGroup;
                // With five items, 0 to 4 pass, while -1 and 5 throw.
                if (index < 0 || index >= static_cast<int>(list.items.size()))
                    throw std::runtime_error("Invalid Function Number");
                list.SetItemIndex(index);
            }};
}

Command SaveCommand(std::string option, std::string path)
{
    return {std::move(option), &ControlOf<&ui::MainWindow::SaveReportSpeedButton>,
            [path = std::move(path)](app::TMainForm& form, ConsoleServices& dialogs) {
                // Set before the click: the answer is handed out once, and without one the dialog
                // reports a cancel.
                dialogs.AnswerSaveDialogWith(path);
                form.window.SaveReportSpeedButton.Click();
            }};
}

Command ShowErrorDialogCommand(std::string option)
{
    return {std::move(option), nullptr,
            [](app::TMainForm& form, ConsoleServices&) { form.window.ShowErrorDialogCheckBox.checked = true; }};
}

} // namespace console
