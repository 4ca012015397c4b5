/*
 * Carries out the main window's commands. Controls raise their events into handlers here, and
 * those that run a command go through RunCommand, which writes the per-command exports afterwards.
 * FormCreate has to come before the benchmark and "All" commands, because it builds the data sets,
 * file names, result file buffer and exports they use, and the front end must have set its chart
 * writer by then. Command-line arguments make FormCreate queue a message, whose dispatch can click
 * an "All" button and then ask for the program's end. The data sets belong to the module, not to a
 * form.
 */
#include "app/MainUnit.h"

#include "app/AboutUnit.h"
#include "app/BatchSwitches.h"
#include "app/CandidateList.h"
#include "benchmark/DataSets.h"
#include "commands/AlignCheck.h"
#include "commands/BenchmarkCommand.h"
#include "commands/CleanResults.h"
#include "commands/FieldSweeps.h"
#include "commands/ValidateCommand.h"
#include "platform/ExecutablePath.h"
#include "platform/UsableProcessors.h"
#include "registry/CandidateRegistry.h"
#include "report/CountedText.h"
#include "report/ResultFileNames.h"
#include "report/WindowCaption.h"

#include <exception>
#include <stdexcept>

namespace app {

namespace {

// Created by start-up, kept until the main module finalises.
std::unique_ptr<benchmarking::DataSets> dataSets;

// The report pane's tab stops, in points: name, digit, three results, total.
const std::vector<double> kReportTabStops = {100, 120, 150, 180, 220};

constexpr const char* kPrintedReportTitle = "StrIComp Benchmark & Validation Report";

// Built on first use and shared by all forms, so the address a form keeps stays valid after its
// constructor returns.
report::SystemRunHeaderSource& SystemHeaderSource()
{
    static report::SystemRunHeaderSource source;
    return source;
}

} // namespace

// Frees the data sets at the main module's place in the finalisation order instead of leaving them
// to static destruction. BenchmarkContext() throws if it is called after this.
void FinalizeMainUnit()
{
    dataSets.reset();
}

// The JSON context reader looks up runHeaderSource_ when it is called, so a source set later
// through UseRunHeaderSource also describes the machine in the JSON file. The lambdas made here
// and in WireEvents capture this, which holds because the form can be neither copied nor moved.
TMainForm::TMainForm(ui::Services& services, platform::PerformanceCounter& counter,
                     std::vector<std::string> commandLineArguments, FormSettings settings)
    : services_(services), counter_(counter), arguments_(std::move(commandLineArguments)), settings_(settings),
      runHeaderSource_(&SystemHeaderSource()),
      jsonContextReader_([this] { return json::SystemJsonRunContext(runHeaderSource_->Machine()); })
{
    // The list shows the field; a click on it selects the current candidate.
    BindCandidateList(window.FunctionSelectionRadioGroup);
    window.UseCounter(counter_);
    WireEvents();
}

// The candidate list is missing here because BindCandidateList has already set its onClick.
void TMainForm::WireEvents()
{
    window.AboutSpeedButton.onClick = [this] { AboutSpeedButtonClick(&window.AboutSpeedButton); };
    window.MaxSpreadBenchPercentageEdit.onClick = [this] { MaxSpreadBenchPercentageEditClick(&window.MaxSpreadBenchPercentageEdit); };
    window.ClearButton.onClick = [this] { ClearButtonClick(&window.ClearButton); };
    window.PrintReportSpeedButton.onClick = [this] { PrintReportSpeedButtonClick(&window.PrintReportSpeedButton); };
    window.SaveReportSpeedButton.onClick = [this] { SaveReportSpeedButtonClick(&window.SaveReportSpeedButton); };
    window.ValidateButton.onClick = [this] { ValidateButtonClick(&window.ValidateButton); };
    window.ValidateAllButton.onClick = [this] { ValidateAllButtonClick(&window.ValidateAllButton); };
    window.BenchmarkButton.onClick = [this] { BenchmarkButtonClick(&window.BenchmarkButton); };
    window.BenchmarkAllButton.onClick = [this] { BenchmarkAllButtonClick(&window.BenchmarkAllButton); };
    window.BenchTestButton.onClick = [this] { BenchTestButtonClick(&window.BenchTestButton); };
    window.SpreadTestButton.onClick = [this] { SpreadTestButtonClick(&window.SpreadTestButton); };
    window.CleanResultsButton.onClick = [this] { CleanResultsButtonClick(&window.CleanResultsButton); };
    window.AlignCheckButton.onClick = [this] { AlignCheckButtonClick(&window.AlignCheckButton); };
    window.BitBtn1.onClick = [this] { window.Close(); };
}

// The order matters, since an exception leaves the rest undone while RunFormLifetime goes on to
// the event loop. The later commands therefore test for dataSets and resultFileBuffer_ to learn
// how far this got.
void TMainForm::FormCreate()
{
    window.ReportRichEdit.Clear();
    window.EmptyEditBoxes();
    window.ReportRichEdit.tabStopsPoints = kReportTabStops;
    // Makes the registry's current candidate agree with the item the list starts on.
    FunctionSelectionRadioGroupClick();
    // Fails before the data sets are built, so that BenchmarkContext() refuses to time anything
    // without a counter frequency.
    if (!counter_.QueryFrequency(counterFrequency_))
        throw std::runtime_error("QueryPerformanceFrequency failed");
    dataSets = std::make_unique<benchmarking::DataSets>();
    window.caption = report::ComposeCaption(window.caption);
    const report::ResultFileNames names = report::ComposeResultFileNames();
    validationResultFileName_ = names.validation;
    benchmarkResultFileName_ = names.benchmark;
    resultsFileName_ = names.results;
    // Comes after the file names, so that an existing buffer also proves that the names are set;
    // RequireResultFiles relies on this.
    resultFileBuffer_ = std::make_unique<report::ResultFileBuffer>();
    // Before the batch message: a run that cannot write what it is asked for runs nothing.
    exports_ = RunExports({JsonRunExporter(settings_.jsonFile, jsonContextReader_),
                           ChartExporter(settings_.chartFile, chartWriter_)},
                          {ResultFileExporter(*resultFileBuffer_, onWaiting),
                           DatabaseExporter(settings_.databaseFile, *resultFileBuffer_)});
    // exports_ is already assigned when this throws, so later commands still try their exports and
    // meet the same error when the chart is written.
    exports_.Check();
    if (!arguments_.empty())
        PostMessage(kBatchMessage);
}

void TMainForm::FormDestroy()
{
    // The result file and database exporters keep references to this buffer. Once it is gone,
    // RequireResultFiles throws before WriteResultFile can reach them.
    resultFileBuffer_.reset();
}

void TMainForm::FunctionSelectionRadioGroupClick(Sender)
{
    SelectListedCandidate(window.FunctionSelectionRadioGroup);
}

void TMainForm::AboutSpeedButtonClick(Sender)
{
    services_.aboutBox.ShowModal(TAboutForm::Content());
}

void TMainForm::MaxSpreadBenchPercentageEditClick(Sender)
{
    // SelectedText() below returns the selection, so the whole text has to be selected before it
    // is copied.
    window.MaxSpreadBenchPercentageEdit.SelectAll();
    services_.clipboard.SetText(window.MaxSpreadBenchPercentageEdit.SelectedText());
}

void TMainForm::ClearButtonClick(Sender)
{
    RunCommand("Clear", [this] { window.ReportRichEdit.Clear(); });
}

void TMainForm::PrintReportSpeedButtonClick(Sender)
{
    services_.printer.Print(kPrintedReportTitle, window.ReportRichEdit.AllLines(),
                            {window.fontFamily, static_cast<double>(window.fontPoints),
                             window.ReportRichEdit.tabStopsPoints});
}

// Saves the pane directly, without the result file buffer or RunCommand, so no exports follow. A
// cancelled dialog writes nothing and tells onFileWritten nothing.
void TMainForm::SaveReportSpeedButtonClick(Sender)
{
    ui::SaveDialogRequest request;
    request.filterCaption = "Text files (*.txt)";
    request.filterPattern = "*.TXT";
    request.initialDirectory = platform::ExecutablePath().parent_path().string();
    request.fileName = resultsFileName_;
    request.promptBeforeOverwrite = true;
    request.hideReadOnlyOption = true;
    request.resizable = true;
    const std::optional<std::string> chosen = services_.saveDialog.Execute(request);
    if (!chosen)
        return;
    window.ReportRichEdit.SaveToFile(*chosen);
    if (onFileWritten)
        onFileWritten(*chosen, report::Counted(window.ReportRichEdit.LineCount(), "line"));
}

// The "All" commands call this back to store their finished run. The result file exporter was
// listed before the database exporter in FormCreate and must stay so, as the second reads from the
// buffer what the first has just written.
void TMainForm::WriteResultFile(const std::string& fileName, report::RunKind kind)
{
    RequireResultFiles();
    exports_.WriteFinishedRun({kind, fileName, *runHeaderSource_, window.ReportRichEdit.Entries()}, onFileWritten);
}

void TMainForm::CheckResultFileWritable(const std::string& fileName)
{
    RequireResultFiles();
    report::CheckResultFileWritable(fileName, onWaiting);
}

void TMainForm::RequireResultFiles() const
{
    // Without the buffer start-up stopped early and no file names exist either.
    if (!resultFileBuffer_)
        throw std::runtime_error("The result files are not available: start-up did not complete");
}

// Writes no result file and so needs no RequireResultFiles check; its outcomes go only to the
// exports and to onValidationFailed.
void TMainForm::ValidateButtonClick(Sender)
{
    RunCommand("Validate", [this] {
        commands::RunValidateCommand(
            window, services_.messageDialog, validation::ProcessGenerator(),
            [this](const report::ValidationOutcome& outcome) { exports_.Add(outcome); }, ExplainFailure());
    });
}

void TMainForm::ValidateAllButtonClick(Sender)
{
    // A setting of 3 gives three workers; 0 on a machine with eight usable processors gives eight.
    const int workers =
        settings_.validateAllWorkers > 0 ? settings_.validateAllWorkers : platform::UsableProcessorCount();
    // The clock callback copies the source pointer rather than capturing this, so a worker running
    // it does not read the form's fields.
    const commands::ValidateAllJobs jobs{
        workers,
        [](int listIndex) { return registry::Entries()[static_cast<std::size_t>(listIndex)].function; },
        registry::ExpectedValidationCost,
        // The run header's clock measurement spins on one processor: taken
        // beside the walk by a worker, it shares that processor with no other.
        [source = runHeaderSource_] { source->MeasureClockAhead(); }};
    // jobs can be captured by reference because RunCommand runs the lambda before it returns.
    RunCommand("Validate All", [this, &jobs] {
        CheckResultFileWritable(validationResultFileName_);
        commands::RunValidateAllCommand(
            window, services_.messageDialog, validation::ProcessGenerator(),
            [this] { WriteResultFile(validationResultFileName_, report::RunKind::Validation); }, jobs,
            [this](const report::ValidationOutcome& outcome) { exports_.Add(outcome); }, ExplainFailure());
    });
}

// onValidationFailed is looked up at each failure, so a handler set after this call still counts.
// The returned function must not outlive the form.
commands::FailureExplainer TMainForm::ExplainFailure()
{
    return [this](const std::string& displayName, const validation::EntryOutcome& outcome) {
        if (onValidationFailed)
            onValidationFailed(displayName, outcome);
    };
}

// Made afresh for each command, so counts set through UseOuterCounts apply from the next one. The
// call counts are worked out once here and copied into the callback.
commands::BenchmarkContext TMainForm::BenchmarkContext()
{
    // Without data sets start-up stopped before they were built.
    if (!dataSets)
        throw std::runtime_error("The benchmark data sets are not available: start-up did not complete");
    commands::BenchmarkContext context{
        window, {counter_, counterFrequency_, *dataSets, validation::ProcessGenerator(), outerCounts_},
        platform::SystemLocale()};
    // Every run, the sweeps' too, goes into the --json file with the command that ran it.
    context.onResult = [this, calls = CallsPerRepetition(*dataSets, outerCounts_)](const report::BenchmarkResult& result) {
        // The selection and command_ are read as each result arrives, so a sweep's record carries
        // the list item selected at that moment. Outside RunCommand the command name would be
        // empty.
        exports_.Add(BenchmarkRunRecordOf(result, window.FunctionSelectionRadioGroup.ItemIndex(), command_, calls));
    };
    return context;
}

// An error of the report's analyses leaves these handlers once their
// command has shown every result, for the error box.

void TMainForm::BenchmarkButtonClick(Sender)
{
    RunCommand("Benchmark", [this] {
        commands::RaiseAnalysisError(commands::BenchmarkButtonClick(BenchmarkContext()).analysisError);
    });
}

void TMainForm::BenchmarkAllButtonClick(Sender)
{
    // The writability check comes first, so a file that cannot be written costs no sweep. An
    // analysis error is raised last, after the gauge has been kept, exported and announced.
    RunCommand("Benchmark All", [this] {
        CheckResultFileWritable(benchmarkResultFileName_);
        const commands::BenchmarkAllOutcome outcome =
            commands::BenchmarkAllButtonClick(BenchmarkContext(), settings_.benchmarkAllRounds, [this] {
                WriteResultFile(benchmarkResultFileName_, report::RunKind::Benchmark);
            });
        lastNoiseGauge_ = outcome.noise;
        // Has to follow the sweeps, because AddNoiseGauge counts the runs logged up to this point.
        exports_.AddNoiseGauge(NoiseGaugeOf(outcome.noise, settings_.benchmarkAllRounds));
        if (onNoiseGauge)
            onNoiseGauge(outcome.noise);
        // In batch mode the dialog would hold up the program's end, so there the warning goes no
        // further than onNoiseGauge.
        if (outcome.noise.ExceedsWarningLimit() && !batchRunning_)
            services_.messageDialog.ShowMessage(
                "Benchmark All",
                benchmarking::NoiseWarningText(outcome.noise, platform::SystemLocale().DecimalSeparator()));
        commands::RaiseAnalysisError(outcome.analysisError);
    });
}

void TMainForm::BenchTestButtonClick(Sender)
{
    RunCommand("Bench Test",
               [this] { commands::RaiseAnalysisError(commands::BenchTestButtonClick(BenchmarkContext())); });
}

void TMainForm::SpreadTestButtonClick(Sender)
{
    RunCommand("Spread Test",
               [this] { commands::RaiseAnalysisError(commands::SpreadTestButtonClick(BenchmarkContext())); });
}

void TMainForm::CleanResultsButtonClick(Sender)
{
    RunCommand("Clean Results", [this] { commands::CleanResultsButtonClick(window, platform::SystemLocale()); });
}

void TMainForm::AlignCheckButtonClick(Sender)
{
    RunCommand("Align Check", [this] { commands::AlignCheckButtonClick(window); });
}

// Wraps a command so that its exports are written whether it succeeds or throws, and so that the
// caller sees the first error. If the command fails and the chart then fails too, the command's
// error is the one rethrown.
void TMainForm::RunCommand(const char* name, const std::function<void()>& command)
{
    // Set before the command starts, since the benchmark callback copies it into each run's
    // record.
    command_ = name;
    exports_.BeginCommand();
    std::exception_ptr failure;
    try {
        command();
    } catch (...) {
        // Kept instead of passed on at once, because the results gathered before the error still
        // have to be exported.
        failure = std::current_exception();
    }
    command_.clear();
    if (!failure && onCommandEnded)
        onCommandEnded();
    try {
        exports_.Write(window.ReportRichEdit.Entries(), onFileWritten);
    } catch (...) {
        // With no earlier failure the export error is the command's error; otherwise it is dropped
        // in favour of the one kept above.
        if (!failure)
            throw;
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Hands messages out in the order posted; with none waiting it returns false and leaves message
// unchanged.
bool TMainForm::TakePostedMessage(unsigned& message)
{
    if (postedMessages_.empty())
        return false;
    message = postedMessages_.front();
    postedMessages_.pop_front();
    return true;
}

void TMainForm::DispatchMessage(unsigned message)
{
    if (message == kBatchMessage)
        BatchMessageHandler();
}

// Any argument brings the program here, switch or not. "-C -V" deletes both result files, runs
// Validate All and ends the program, while "-C" alone deletes the files and leaves the window
// open.
void TMainForm::BatchMessageHandler()
{
    const BatchSwitches switches = ParseBatchSwitches(arguments_);
    if (switches.clean) {
        // Deleted before the command below runs, so its results do not join those of older runs.
        report::DeleteResultFile(validationResultFileName_, onWaiting);
        report::DeleteResultFile(benchmarkResultFileName_, onWaiting);
    }
    // Only one command runs: with both "-B" and "-V" given, Benchmark All wins.
    ui::Button* command = switches.benchmark ? &window.BenchmarkAllButton
                          : switches.validate ? &window.ValidateAllButton
                                              : nullptr;
    if (command == nullptr)
        return;
    // Shows the window and lets waiting messages through before the run.
    window.Repaint();
    batchRunning_ = true;
    try {
        command->Click();
    } catch (...) {
        // Reset on failure too, so that a Benchmark All clicked later can show its noise warning.
        // The rethrow skips onTerminate, which keeps the program open after an error.
        batchRunning_ = false;
        throw;
    }
    batchRunning_ = false;
    if (onTerminate)
        onTerminate(0);
}

} // namespace app
