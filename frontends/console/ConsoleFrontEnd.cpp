#include "frontends/console/ConsoleFrontEnd.h"

#include "app/FormLifetime.h"
#include "app/MainUnit.h"
#include "benchmark/NoiseGauge.h"
#include "frontends/console/ConsoleOutcomes.h"
#include "frontends/console/ConsoleProgress.h"
#include "frontends/console/ConsoleServices.h"
#include "frontends/console/FailureExplanation.h"
#include "frontends/console/OutputCheck.h"
#include "frontends/console/RunSummary.h"
#include "frontends/console/TerminalText.h"
#include "report/ResultFileNames.h"
#include "ui/DispatchEvent.h"

#include <filesystem>
#include <ostream>

namespace console {
namespace {

constexpr int kErrorShownStatus = 1;

// Where a written file went, as the user can find it again.
std::string Located(const std::string& fileName)
{
    std::error_code unknown;
    const std::filesystem::path where = std::filesystem::absolute(fileName, unknown);
    return unknown ? fileName : where.string();
}

// One console run: the form without a display, its report lines printed
// as they come, and the outcome of each command once it ends.
class ConsoleSession {
public:
    ConsoleSession(const ConsoleRun& run, std::ostream& out, std::ostream& err, platform::PerformanceCounter& counter,
                   ui::ReportPrinter& printer)
        : run_(run), out_(out), err_(err), dialogs_(err),
          services_{dialogs_, dialogs_, dialogs_, printer, dialogs_, dialogs_},
          form_(services_, counter, run.arguments, run.settings), window_(PreparedWindow(form_, run)),
          progress_(window_, counter, err)
    {
        form_.onTerminate = [this](int code) {
            ended_ = true;
            exitCode_ = code;
        };
        window_.onClose = [this] { ended_ = true; };
        window_.ReportRichEdit.onLineAdded = [this](const std::string& line) { ShowLine(line); };
        window_.onProgress = [this](const ui::ProgressStep& step) { progress_.StepStarting(step); };
        form_.onFileWritten = [this](const std::string& fileName, const std::string& extent) {
            commandFiles_.push_back(fileName);
            err_ << "Wrote " << TerminalText(Located(fileName)) << (extent.empty() ? "" : " (" + extent + ")") << '\n'
                 << std::flush;
        };
        form_.onValidationFailed = [this](const std::string& displayName, const validation::EntryOutcome& outcome) {
            PrintValidationFailure(displayName, outcome, window_.ShowErrorDialogCheckBox.checked, err_);
        };
        form_.onWaiting = [this](const std::string& text) { err_ << TerminalText(text) << '\n' << std::flush; };
        form_.onNoiseGauge = [this](const benchmarking::NoiseGauge& gauge) {
            err_ << benchmarking::NoiseGaugeText(gauge, platform::SystemLocale().DecimalSeparator()) << '\n'
                 << std::flush;
        };
        form_.onCommandEnded = [this] { ShowOutcome(); };
    }

    // Runs the form's lifetime with the batch switches and then the commands;
    // the exit status.
    int Run()
    {
        app::RunFormLifetime(
            form_, [this](const std::function<void()>& handler) { RunHandler(handler); }, [this] { return ended_; },
            [this](const std::function<void()>& dispatchPostedMessages) {
                return RunCommands(dispatchPostedMessages);
            });
        if (dialogs_.ErrorShown())
            return kErrorShownStatus;
        return runLines_.failed > 0 ? kFailedLineStatus : exitCode_;
    }

private:
    // The form's window, once run.prepareForm has had the form: the progress
    // reporter then sees the window as the run will.
    static ui::MainWindow& PreparedWindow(app::TMainForm& form, const ConsoleRun& run)
    {
        if (run.prepareForm)
            run.prepareForm(form);
        return form.window;
    }

    void ShowLine(const std::string& line)
    {
        out_ << line << '\n' << std::flush;
        if (!outputFailed_ && !out_) {
            outputFailed_ = true;
            dialogs_.ShowError(OutputFailure());
        }
        runLines_.Add(line);
        commandLines_.Add(line);
    }

    void RunHandler(const std::function<void()>& handler) { ui::DispatchEvent(dialogs_, handler); }

    // Prints the outcome of the command that ran, once: when it ends (before
    // its --json and --chart files, whose errors then follow it), else after
    // its dispatch.
    void ShowOutcome()
    {
        if (const ui::Control* command = progress_.CommandEnded(); command != nullptr && !dialogs_.ErrorShown()) {
            PrintOutcomes(window_, *command, commandLines_, before_, dialogs_.ClipboardText(), err_);
            PrintSummary(*command);
        }
        commandLines_ = {};
        commandFiles_.clear();
        before_ = DisplaysShown(window_);
    }

    // Runs one dispatch (a posted message or a console command).
    void RunAndShowOutcome(const std::function<void()>& dispatch)
    {
        commandLines_ = {};
        before_ = DisplaysShown(window_);
        dispatch();
        ShowOutcome();
    }

    // The batch switches' posted messages, then the console's commands in
    // order until the form ends or an error is shown; the usage when nothing ran.
    int RunCommands(const std::function<void()>& dispatchPostedMessages)
    {
        RunAndShowOutcome(dispatchPostedMessages);
        bool ranCommand = ended_;
        for (const Command& command : run_.commands) {
            if (ended_ || dialogs_.ErrorShown())
                break;
            ranCommand = true;
            RunAndShowOutcome([&] {
                if (command.clicked != nullptr)
                    progress_.CommandStarting(command.clicked(window_));
                RunHandler([&] { command.run(form_, dialogs_); });
            });
        }
        if (!ranCommand && !dialogs_.ErrorShown())
            err_ << run_.usage << '\n';
        return exitCode_;
    }

    // After a walk over the field: what it came to.
    void PrintSummary(const ui::Control& command)
    {
        if (&command == &window_.BenchmarkAllButton)
            PrintBenchmarkSummary(commandLines_.lines, WrittenResultFile(true),
                                  platform::SystemLocale().DecimalSeparator(), err_);
        else if (&command == &window_.ValidateAllButton)
            PrintValidationSummary(commandLines_.lines, WrittenResultFile(false), err_);
        err_ << std::flush;
    }

    // The benchmark (or validation) result file the command wrote; empty when it wrote none.
    std::string WrittenResultFile(bool benchmark) const
    {
        for (const std::string& file : commandFiles_) {
            const auto parts = report::ReadResultFileName(std::filesystem::path(file).filename().string());
            if (parts && parts->benchmark == benchmark)
                return Located(file);
        }
        return {};
    }

    const ConsoleRun& run_;
    std::ostream& out_;
    std::ostream& err_;
    ConsoleServices dialogs_;
    ui::Services services_;
    app::TMainForm form_;
    ui::MainWindow& window_;
    ProgressReporter progress_;
    CommandLines runLines_;
    CommandLines commandLines_;
    // The files the running command wrote, as named.
    std::vector<std::string> commandFiles_;
    bool outputFailed_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
    // What the spread displays showed before the command: one it empties is printed empty.
    ShownDisplays before_;
};

} // namespace

int RunConsole(const ConsoleRun& run, std::ostream& out, std::ostream& err, platform::PerformanceCounter& counter,
               ui::ReportPrinter& printer)
{
    return ConsoleSession(run, out, err, counter, printer).Run();
}

} // namespace console
