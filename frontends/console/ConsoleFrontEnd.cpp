#include "frontends/console/ConsoleFrontEnd.h"

#include "app/MainUnit.h"
#include "ui/DispatchEvent.h"
#include "frontends/console/ConsoleServices.h"

#include <ostream>
#include <vector>

namespace console {
namespace {

// Shows which long command runs, once per change, on the error stream.
class ProgressReporter {
public:
    ProgressReporter(TMainForm& form, std::ostream& err) : form_(form), err_(err)
    {
        for (ui::Control* control : form.window.Components())
            if (auto* button = dynamic_cast<ui::Button*>(control); button != nullptr && !button->caption.empty())
                buttons_.push_back({button, button->caption});
    }

    void OnRepaint()
    {
        // The commands that walk the field come after the per-entry ones in the
        // window, so the last running button names the outermost command.
        const IdleButton* running = nullptr;
        for (const IdleButton& button : buttons_)
            if (button.button->caption == "Running")
                running = &button;
        if (running == nullptr)
            return;
        const ui::RadioGroup& list = form_.window.FunctionSelectionRadioGroup;
        const std::string text = running->idleCaption + ": " + std::to_string(list.ItemIndex() + 1) + "/" +
                                 std::to_string(list.items.size()) + " " + list.SelectedItem() + ", " +
                                 std::to_string(form_.window.ReportRichEdit.LineCount()) + " report lines";
        if (text != last_) {
            err_ << text << '\n' << std::flush;
            last_ = text;
        }
    }

private:
    struct IdleButton {
        ui::Button* button;
        std::string idleCaption;
    };

    TMainForm& form_;
    std::ostream& err_;
    std::vector<IdleButton> buttons_;
    std::string last_;
};

} // namespace

int RunConsole(const ConsoleRun& run, std::ostream& out, std::ostream& err, platform::PerformanceCounter& counter,
               ui::ReportPrinter& printer)
{
    ConsoleServices dialogs(out, err);
    ui::Services services{dialogs, dialogs, dialogs, printer, dialogs, dialogs};
    TMainForm form(services, counter, run.arguments, run.settings);
    form.UseChartWriter(run.chartWriter);

    bool ended = false;
    int exitCode = 0;
    form.onTerminate = [&](int code) {
        ended = true;
        exitCode = code;
    };
    form.window.onClose = [&] { ended = true; };
    form.window.ReportRichEdit.onLineAdded = [&](const std::string& line) { out << line << '\n' << std::flush; };
    ProgressReporter progress(form, err);
    form.window.onRepaint = [&] { progress.OnRepaint(); };

    auto dispatch = [&](auto&& handler) { ui::DispatchEvent(dialogs, handler); };
    dispatch([&] { form.FormCreate(); });

    unsigned message = 0;
    while (!ended && form.TakePostedMessage(message))
        dispatch([&] { form.DispatchMessage(message); });

    bool ranCommand = ended;
    for (const Command& command : run.commands) {
        if (ended || dialogs.ErrorShown())
            break;
        ranCommand = true;
        dispatch([&] { command.run(form, dialogs); });
    }
    if (!ranCommand && !dialogs.ErrorShown())
        err << run.usage << '\n';

    dispatch([&] { form.FormDestroy(); });
    return dialogs.ErrorShown() ? 1 : exitCode;
}

} // namespace console
