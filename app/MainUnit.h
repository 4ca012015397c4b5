#pragma once

#include "app/FormSettings.h"
#include "app/RunExports.h"
#include "benchmark/NoiseGauge.h"
#include "commands/BenchmarkContext.h"
#include "commands/ValidateCommand.h"
#include "platform/PerformanceCounter.h"
#include "report/ResultFile.h"
#include "report/RunHeader.h"
#include "ui/MainWindow.h"
#include "ui/Services.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The main module's finalisation: releases the benchmark data sets that
// start-up created.
void FinalizeMainUnit();

// The main window, TMainForm: its state and every handler. It knows no GUI
// toolkit; a front end shows `window` and raises its events.
class TMainForm {
public:
    // The private message the window posts itself when the command line holds arguments.
    static constexpr unsigned kBatchMessage = 0x0401;

    TMainForm(ui::Services& services, platform::PerformanceCounter& counter,
              std::vector<std::string> commandLineArguments, FormSettings settings = {});
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    ui::MainWindow window;

    // Handlers. Each ignores its sender; commands call each other with none.
    using Sender = const ui::Control*;
    void FormCreate();
    void FormDestroy();
    void FunctionSelectionRadioGroupClick(Sender sender = nullptr);
    void AboutSpeedButtonClick(Sender sender = nullptr);
    void MaxSpreadBenchPercentageEditClick(Sender sender = nullptr);
    void ClearButtonClick(Sender sender = nullptr);
    void PrintReportSpeedButtonClick(Sender sender = nullptr);
    void SaveReportSpeedButtonClick(Sender sender = nullptr);
    void ValidateButtonClick(Sender sender = nullptr);
    void ValidateAllButtonClick(Sender sender = nullptr);
    void BenchmarkButtonClick(Sender sender = nullptr);
    void BenchmarkAllButtonClick(Sender sender = nullptr);
    void BenchTestButtonClick(Sender sender = nullptr);
    void SpreadTestButtonClick(Sender sender = nullptr);
    void CleanResultsButtonClick(Sender sender = nullptr);
    void AlignCheckButtonClick(Sender sender = nullptr);

    // Messages posted to the window, run by the front end once start-up is over.
    bool TakePostedMessage(unsigned& message);
    void DispatchMessage(unsigned message);

    // Asked of the front end when a command ends the program (batch mode).
    std::function<void(int exitCode)> onTerminate;
    // Told of every file written, with how much it holds: a result file or a
    // saved report ("59 lines"), the JSON file ("3 runs"), a chart ("").
    std::function<void(const std::string& fileName, const std::string& extent)> onFileWritten;
    // Told when a command has run to its end without an error, before the
    // files that follow each command (--json, --chart) are written, so that
    // its outcome is known even when one of them fails.
    std::function<void()> onCommandEnded;
    // Told of every entry whose validation failed (or failed only beside
    // other entries), after its line: its name and what was found; the
    // console explains it.
    std::function<void(const std::string& displayName, const validation::EntryOutcome& outcome)> onValidationFailed;
    // Told, with the text to show, while a result file waits for the lock
    // another instance of the program holds on it; the wait goes on.
    std::function<void(const std::string& text)> onWaiting;
    // Told of every Benchmark All's noise gauge; the console prints it.
    std::function<void(const benchmarking::NoiseGauge& gauge)> onNoiseGauge;
    // The noise gauge of the last Benchmark All, for the run's records; none before one ran.
    const std::optional<benchmarking::NoiseGauge>& LastNoiseGauge() const { return lastNoiseGauge_; }

    std::int64_t CounterFrequency() const { return counterFrequency_; }
    const std::string& ResultsFileName() const { return resultsFileName_; }

    // Where run headers take their texts from; the running system unless a test substitutes one.
    void UseRunHeaderSource(report::RunHeaderSource& source) { runHeaderSource_ = &source; }
    // How --chart draws; a program without Qt has no writer, and --chart is then an error at start-up.
    void UseChartWriter(ChartWriter writer) { chartWriter_ = std::move(writer); }
    // Where the --json file's context comes from; this machine unless a test substitutes one.
    void UseJsonContextReader(JsonContextReader reader) { jsonContextReader_ = std::move(reader); }
    // How much work each benchmark does; the program's counts unless a test shrinks them.
    void UseOuterCounts(const benchmarking::OuterCounts& counts) { outerCounts_ = counts; }

private:
    void WireEvents();
    void PostMessage(unsigned message) { postedMessages_.push_back(message); }
    void BatchMessageHandler();
    void WriteResultFile(const std::string& fileName, report::RunKind kind);
    // Stops an "All" command before its walk when its result file could not be written.
    void CheckResultFileWritable(const std::string& fileName);
    // Raises when start-up ended before the result files were set up.
    void RequireResultFiles() const;
    // Runs a command, then writes what --json and --chart ask for, also when
    // the command failed (its error then goes on, not one of the writing).
    void RunCommand(const char* name, const std::function<void()>& command);
    commands::BenchmarkContext BenchmarkContext();
    // Hands each failure of the Validate commands on to onValidationFailed.
    commands::FailureExplainer ExplainFailure();

    ui::Services& services_;
    platform::PerformanceCounter& counter_;
    std::vector<std::string> arguments_;
    FormSettings settings_;
    std::int64_t counterFrequency_ = 0;
    std::string validationResultFileName_;
    std::string benchmarkResultFileName_;
    std::string resultsFileName_;
    std::unique_ptr<report::ResultFileBuffer> resultFileBuffer_;
    report::RunHeaderSource* runHeaderSource_;
    benchmarking::OuterCounts outerCounts_ = benchmarking::kOuterCounts;
    std::deque<unsigned> postedMessages_;
    std::optional<benchmarking::NoiseGauge> lastNoiseGauge_;
    // True while batch mode runs its command: no window may wait for the user.
    bool batchRunning_ = false;
    ChartWriter chartWriter_;
    // Unless a test substitutes one: this machine, described as the run headers describe it.
    JsonContextReader jsonContextReader_;
    // The outputs asked for, fixed at start-up once the front end has given its writers.
    RunExports exports_;
    // The command running, named in the JSON file's runs.
    std::string command_;
};

} // namespace app
