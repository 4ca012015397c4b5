/*
 * Runs Benchmark repeatedly, over the whole field or on one candidate, and reports progress before
 * each run. BenchmarkEntry selects an entry, times it and repaints; BenchmarkEveryEntry loops over
 * it, and the two field commands build on that loop. The spread command leaves the selection alone
 * and calls BenchmarkButtonClick directly.
 */
#include "benchmark/FieldSweeps.h"

#include "benchmark/BenchmarkCommand.h"

namespace benchmarking {
namespace {

// The pass number doubles as an entry index in BenchTestButtonClick, so five passes rerun entries
// 0 to 4.
constexpr int kBenchTestPasses = 5;
constexpr int kSpreadTestRuns = 20;

int EntryCount(const BenchmarkContext& context)
{
    return static_cast<int>(context.window.FunctionSelectionRadioGroup.items.size());
}

// Benchmark run of entry index, told as step, then a repaint so the pane shows progress.
void BenchmarkEntry(const BenchmarkContext& context, int index, const ui::ProgressStep& step)
{
    // Must come before the run, which reads the selected item and the current candidate.
    context.window.FunctionSelectionRadioGroup.SetItemIndex(index);
    context.window.ShowProgress(step);
    BenchmarkButtonClick(context);
    context.window.Repaint();
}

// The steps from step.step on, one per entry.
void BenchmarkEveryEntry(const BenchmarkContext& context, ui::ProgressStep step)
{
    // step is a copy, so the caller's step number and fieldEntry stay as they were.
    step.fieldEntry = true;
    for (int index = 0; index < EntryCount(context); ++index, ++step.step)
        BenchmarkEntry(context, index, step);
}

} // namespace

void BenchmarkAllButtonClick(const BenchmarkContext& context, const std::function<void()>& writeResultFile)
{
    context.window.BenchmarkAllButton.caption = ui::kRunningCaption;
    context.window.Repaint();
    BenchmarkEveryEntry(context, {.command = &context.window.BenchmarkAllButton, .steps = EntryCount(context)});
    context.window.BenchmarkAllButton.caption = "Benchmark All";
    // Comes last so that an exception from it leaves the caption already restored.
    writeResultFile();
}

void BenchTestButtonClick(const BenchmarkContext& context)
{
    context.window.BenchTestButton.caption = ui::kRunningCaption;
    context.window.Repaint();
    // With 10 entries a pass has 11 steps and the command 55: pass 2 sweeps steps 22 to 31 and
    // makes its extra run as step 32.
    const int stepsPerPass = EntryCount(context) + 1;
    for (int pass = 0; pass < kBenchTestPasses; ++pass) {
        ui::ProgressStep step{.command = &context.window.BenchTestButton, .stageName = "pass", .stage = pass,
                              .stages = kBenchTestPasses, .step = pass * stepsPerPass,
                              .steps = kBenchTestPasses * stepsPerPass};
        BenchmarkEveryEntry(context, step);
        step.step += stepsPerPass - 1;
        BenchmarkEntry(context, pass, step);
    }
    context.window.BenchTestButton.caption = "Bench Test";
}

void SpreadTestButtonClick(const BenchmarkContext& context)
{
    for (int run = 0; run < kSpreadTestRuns; ++run) {
        context.window.ShowProgress({.command = &context.window.SpreadTestButton, .stageName = "run", .stage = run,
                                     .stages = kSpreadTestRuns, .step = run, .steps = kSpreadTestRuns});
        BenchmarkButtonClick(context);
        context.window.Repaint();
    }
}

} // namespace benchmarking
