#include "frontends/console/ConsoleFrontEnd.h"

#include "app/MainUnit.h"
#include "ui/DispatchEvent.h"
#include "frontends/console/ConsoleServices.h"

#include <charconv>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace console {
namespace {

// Console options and the control each one clicks.
struct ClickCommand {
    std::string_view option;
    const char* controlName;
};

constexpr ClickCommand kClickCommands[] = {
    {"--validate", "ValidateButton"},
    {"--validate-all", "ValidateAllButton"},
    {"--benchmark", "BenchmarkButton"},
    {"--benchmark-all", "BenchmarkAllButton"},
    {"--bench-test", "BenchTestButton"},
    {"--spread-test", "SpreadTestButton"},
    {"--clean-results", "CleanResultsButton"},
    {"--align-check", "AlignCheckButton"},
    {"--clear", "ClearButton"},
    {"--print", "PrintReportSpeedButton"},
    {"--about", "AboutSpeedButton"},
    {"--copy-spread", "MaxSpreadBenchPercentageEdit"},
};

constexpr std::string_view kSelectOption = "--select=";
constexpr std::string_view kSaveOption = "--save=";
constexpr std::string_view kShowErrorDialogOption = "--show-error-dialog";

constexpr const char* kUsage =
    "usage: DovIZuraVU [--console] [-c] [-b | -v] [--validate] [--validate-all] [--benchmark] [--benchmark-all] "
    "[--bench-test] [--spread-test] [--clean-results] [--align-check] [--clear] [--select=INDEX] [--save=FILE] "
    "[--print] [--about] [--copy-spread] [--show-error-dialog]";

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
            if (button.button->caption == ui::kRunningCaption)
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

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

int EntryIndex(std::string_view text)
{
    int index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error != std::errc{} || end != text.data() + text.size())
        throw std::runtime_error("'" + std::string(text) + "' is not a valid entry index");
    return index;
}

} // namespace

int RunConsole(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               platform::PerformanceCounter& counter, ui::ReportPrinter& printer)
{
    ConsoleServices dialogs(out, err);
    ui::Services services{dialogs, dialogs, dialogs, printer, dialogs, dialogs};
    TMainForm form(services, counter, arguments);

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
    for (const std::string& argument : arguments) {
        if (ended)
            break;
        for (const ClickCommand& command : kClickCommands) {
            if (argument == command.option) {
                ranCommand = true;
                dispatch([&] { form.window.FindComponent(command.controlName)->Click(); });
            }
        }
        if (StartsWith(argument, kSelectOption)) {
            ranCommand = true;
            dispatch([&] {
                form.window.FunctionSelectionRadioGroup.SetItemIndex(
                    EntryIndex(std::string_view(argument).substr(kSelectOption.size())));
            });
        } else if (StartsWith(argument, kSaveOption)) {
            ranCommand = true;
            dialogs.AnswerSaveDialogWith(argument.substr(kSaveOption.size()));
            dispatch([&] { form.window.SaveReportSpeedButton.Click(); });
        } else if (argument == kShowErrorDialogOption) {
            form.window.ShowErrorDialogCheckBox.checked = true;
        }
    }
    if (!ranCommand)
        err << kUsage << '\n';

    dispatch([&] { form.FormDestroy(); });
    return dialogs.ErrorShown() ? 1 : exitCode;
}

} // namespace console
