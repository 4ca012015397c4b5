#include "commands/FieldSweeps.h"

#include "commands/BenchmarkCommand.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace commands {
namespace {

constexpr int kBenchTestPasses = 5;
constexpr int kSpreadTestRuns = 20;

int EntryCount(const BenchmarkContext& context)
{
    return static_cast<int>(context.window.FunctionSelectionRadioGroup.items.size());
}

// Keeps the first analysis error of a command's runs.
void NoteAnalysisError(std::optional<std::string>& first, const report::BenchmarkResult& result)
{
    if (!first && result.analysisError)
        first = result.analysisError;
}

// Benchmark run of entry index, told as step, then a repaint so the pane shows progress.
report::BenchmarkResult BenchmarkEntry(const BenchmarkContext& context, int index, const ui::ProgressStep& step,
                                       std::optional<std::string>& analysisError)
{
    context.window.FunctionSelectionRadioGroup.SetItemIndex(index);
    context.window.ShowProgress(step);
    report::BenchmarkResult result = BenchmarkButtonClick(context);
    NoteAnalysisError(analysisError, result);
    context.window.Repaint();
    return result;
}

// The steps from step.step on, one per entry; entry 0, the reference, starts
// the gauge, if any.
void BenchmarkEveryEntry(const BenchmarkContext& context, ui::ProgressStep step,
                         std::optional<std::string>& analysisError, benchmarking::NoiseGauge* gauge = nullptr)
{
    step.fieldEntry = true;
    for (int index = 0; index < EntryCount(context); ++index, ++step.step) {
        const report::BenchmarkResult result = BenchmarkEntry(context, index, step, analysisError);
        if (index == 0 && gauge != nullptr)
            gauge->TakeStart(result);
    }
}

// Two runs of one entry as one: every repetition of both, and per workload
// the faster result. A failed run fails the entry.
void KeepFaster(report::BenchmarkResult& kept, report::BenchmarkResult run)
{
    if (kept.timingError)
        return;
    if (run.timingError) {
        kept = std::move(run);
        return;
    }
    std::int64_t total = 0;
    for (std::size_t w = 0; w < report::kWorkloadCount; ++w) {
        report::WorkloadTiming& workload = kept.workloads[w];
        std::vector<std::int64_t>& repetitions = run.workloads[w].repetitions;
        workload.repetitions.insert(workload.repetitions.end(), repetitions.begin(), repetitions.end());
        workload.weighted = std::min(workload.weighted, run.workloads[w].weighted);
        total += workload.weighted;
    }
    // Wrapped to 32 bits as a single run's total is.
    kept.total = static_cast<std::int32_t>(total);
}

// rounds sweeps over the field, forwards, backwards, forwards..., so that a
// slow spell of the machine meets different entries in different rounds;
// then every entry's fastest result, in list order, as its Benchmark run
// would show it. The first round's run of entry 0, the reference, starts the gauge.
void BenchmarkEveryEntryInRounds(const BenchmarkContext& context, int rounds, std::optional<std::string>& analysisError,
                                 benchmarking::NoiseGauge& gauge)
{
    const int count = EntryCount(context);
    std::vector<report::BenchmarkResult> fastest(static_cast<std::size_t>(count));
    ui::ProgressStep step{.command = &context.window.BenchmarkAllButton, .stageName = "round", .stages = rounds,
                          .fieldEntry = true, .steps = rounds * count};
    for (int round = 0; round < rounds; ++round) {
        step.stage = round;
        for (int place = 0; place < count; ++place, ++step.step) {
            const int index = round % 2 == 0 ? place : count - 1 - place;
            context.window.FunctionSelectionRadioGroup.SetItemIndex(index);
            context.window.ShowProgress(step);
            report::BenchmarkResult run = TimeSelectedEntry(context);
            if (round == 0 && index == 0)
                gauge.TakeStart(run);
            if (round == 0)
                fastest[static_cast<std::size_t>(index)] = std::move(run);
            else
                KeepFaster(fastest[static_cast<std::size_t>(index)], std::move(run));
            context.window.Repaint();
        }
    }
    for (int index = 0; index < count; ++index) {
        context.window.FunctionSelectionRadioGroup.SetItemIndex(index);
        report::BenchmarkResult& result = fastest[static_cast<std::size_t>(index)];
        ShowBenchmarkResult(context, result);
        NoteAnalysisError(analysisError, result);
        context.window.Repaint();
    }
}

// The gauge's end, unless its start already failed; an error that keeps the reference from being timed goes into it.
void EndGauge(const BenchmarkContext& context, benchmarking::NoiseGauge& gauge)
{
    if (gauge.error)
        return;
    try {
        gauge.after = ShortReferenceTiming(context.timing);
    } catch (const std::exception& error) {
        gauge.error = error.what();
    }
}

} // namespace

BenchmarkAllOutcome BenchmarkAllButtonClick(const BenchmarkContext& context, int rounds,
                                            const std::function<void()>& writeResultFile)
{
    context.window.BenchmarkAllButton.caption = ui::kRunningCaption;
    context.window.Repaint();
    BenchmarkAllOutcome outcome;
    if (rounds <= 1)
        BenchmarkEveryEntry(context, {.command = &context.window.BenchmarkAllButton, .steps = EntryCount(context)},
                            outcome.analysisError, &outcome.noise);
    else
        BenchmarkEveryEntryInRounds(context, rounds, outcome.analysisError, outcome.noise);
    EndGauge(context, outcome.noise);
    context.window.BenchmarkAllButton.caption = "Benchmark All";
    writeResultFile();
    return outcome;
}

std::optional<std::string> BenchTestButtonClick(const BenchmarkContext& context)
{
    context.window.BenchTestButton.caption = ui::kRunningCaption;
    context.window.Repaint();
    std::optional<std::string> analysisError;
    const int stepsPerPass = EntryCount(context) + 1;
    for (int pass = 0; pass < kBenchTestPasses; ++pass) {
        ui::ProgressStep step{.command = &context.window.BenchTestButton, .stageName = "pass", .stage = pass,
                              .stages = kBenchTestPasses, .step = pass * stepsPerPass,
                              .steps = kBenchTestPasses * stepsPerPass};
        BenchmarkEveryEntry(context, step, analysisError);
        step.step += stepsPerPass - 1;
        BenchmarkEntry(context, pass, step, analysisError);
    }
    context.window.BenchTestButton.caption = "Bench Test";
    return analysisError;
}

std::optional<std::string> SpreadTestButtonClick(const BenchmarkContext& context)
{
    std::optional<std::string> analysisError;
    for (int run = 0; run < kSpreadTestRuns; ++run) {
        context.window.ShowProgress({.command = &context.window.SpreadTestButton, .stageName = "run", .stage = run,
                                     .stages = kSpreadTestRuns, .step = run, .steps = kSpreadTestRuns});
        NoteAnalysisError(analysisError, BenchmarkButtonClick(context));
        context.window.Repaint();
    }
    return analysisError;
}

} // namespace commands
