#include "frontends/console/ConsoleFrontEnd.h"

#include "app/FormLifetime.h"
#include "app/MainUnit.h"
#include "benchmark/NoiseGauge.h"
#include "frontends/console/ConsoleOutcomes.h"
#include "frontends/console/ConsoleProgress.h"
#include "frontends/console/ConsoleServices.h"
#include "frontends/console/FailureExplanation.h"
#include "frontends/console/OutputCheck.h"
#include "ui/DispatchEvent.h"

#include <filesystem>
#include <ostream>

namespace console {
namespace {

constexpr int kErrorShownStatus = 1;
constexpr int kFailedLineStatus = 3;

// Where a written file went, as the user can find it again.
std::string Located(const std::string& fileName)
{
    std::error_code unknown;
    const std::filesystem::path where = std::filesystem::absolute(fileName, unknown);
    return unknown ? fileName : where.string();
}

} // namespace

int RunConsole(const ConsoleRun& run, std::ostream& out, std::ostream& err, platform::PerformanceCounter& counter,
               ui::ReportPrinter& printer)
{
    ConsoleServices dialogs(err);
    ui::Services services{dialogs, dialogs, dialogs, printer, dialogs, dialogs};
    TMainForm form(services, counter, run.arguments, run.settings);
    ui::MainWindow& window = form.window;
    if (run.prepareForm)
        run.prepareForm(form);

    bool ended = false;
    int exitCode = 0;
    form.onTerminate = [&](int code) {
        ended = true;
        exitCode = code;
    };
    window.onClose = [&] { ended = true; };

    ProgressReporter progress(window, counter, err);
    CommandLines runLines;
    CommandLines commandLines;
    bool outputFailed = false;
    window.ReportRichEdit.onLineAdded = [&](const std::string& line) {
        out << line << '\n' << std::flush;
        if (!outputFailed && !out) {
            outputFailed = true;
            dialogs.ShowError(OutputFailure());
        }
        runLines.Add(line);
        commandLines.Add(line);
    };
    window.onProgress = [&](const ui::ProgressStep& step) { progress.StepStarting(step); };
    form.onFileWritten = [&](const std::string& fileName, const std::string& extent) {
        err << "Wrote " << Located(fileName) << (extent.empty() ? "" : " (" + extent + ")") << '\n' << std::flush;
    };
    form.onValidationFailed = [&](const std::string& displayName, const validation::EntryOutcome& outcome) {
        PrintValidationFailure(displayName, outcome, window.ShowErrorDialogCheckBox.checked, err);
    };
    form.onNoiseGauge = [&](const benchmarking::NoiseGauge& gauge) {
        err << benchmarking::NoiseGaugeText(gauge, platform::SystemLocale().DecimalSeparator()) << '\n' << std::flush;
    };

    const HandlerRunner runHandler = [&](const std::function<void()>& handler) {
        ui::DispatchEvent(dialogs, handler);
    };
    // What the spread displays showed before the command: one it empties is printed empty.
    ShownDisplays before;
    // Prints the outcome of the command that ran, once: when it ends (before
    // its --json and --chart files, whose errors then follow it), else after
    // its dispatch.
    auto showOutcome = [&] {
        if (const ui::Control* command = progress.CommandEnded(); command != nullptr && !dialogs.ErrorShown())
            PrintOutcomes(window, *command, commandLines, before, dialogs.ClipboardText(), err);
        commandLines = {};
        before = DisplaysShown(window);
    };
    form.onCommandEnded = showOutcome;
    // Runs one dispatch (a posted message or a console command).
    auto runAndShowOutcome = [&](const std::function<void()>& dispatch) {
        commandLines = {};
        before = DisplaysShown(window);
        dispatch();
        showOutcome();
    };

    bool ranCommand = false;
    RunFormLifetime(form, runHandler, [&] { return ended; }, [&](const std::function<void()>& dispatchPostedMessages) {
        runAndShowOutcome(dispatchPostedMessages);
        ranCommand = ended;
        for (const Command& command : run.commands) {
            if (ended || dialogs.ErrorShown())
                break;
            ranCommand = true;
            runAndShowOutcome([&] {
                if (command.clicked != nullptr)
                    progress.CommandStarting(command.clicked(window));
                runHandler([&] { command.run(form, dialogs); });
            });
        }
        if (!ranCommand && !dialogs.ErrorShown())
            err << run.usage << '\n';
        return exitCode;
    });

    if (dialogs.ErrorShown())
        return kErrorShownStatus;
    return runLines.failed > 0 ? kFailedLineStatus : exitCode;
}

} // namespace console
