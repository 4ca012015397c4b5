#include "benchmark/FieldSweeps.h"

#include "benchmark/BenchmarkCommand.h"

namespace benchmarking {
namespace {

constexpr int kBenchTestPasses = 5;
constexpr int kSpreadTestRuns = 20;

// Benchmark run of entry index, then a repaint so the pane shows progress.
void BenchmarkEntry(const BenchmarkContext& context, int index)
{
    context.window.FunctionSelectionRadioGroup.SetItemIndex(index);
    BenchmarkButtonClick(context);
    context.window.Repaint();
}

void BenchmarkEveryEntry(const BenchmarkContext& context)
{
    const int count = static_cast<int>(context.window.FunctionSelectionRadioGroup.items.size());
    for (int index = 0; index < count; ++index)
        BenchmarkEntry(context, index);
}

} // namespace

void BenchmarkAllButtonClick(const BenchmarkContext& context, const std::function<void()>& writeResultFile)
{
    context.window.BenchmarkAllButton.caption = ui::kRunningCaption;
    context.window.Repaint();
    BenchmarkEveryEntry(context);
    context.window.BenchmarkAllButton.caption = "Benchmark All";
    writeResultFile();
}

void BenchTestButtonClick(const BenchmarkContext& context)
{
    context.window.BenchTestButton.caption = ui::kRunningCaption;
    context.window.Repaint();
    for (int pass = 0; pass < kBenchTestPasses; ++pass) {
        BenchmarkEveryEntry(context);
        BenchmarkEntry(context, pass);
    }
    context.window.BenchTestButton.caption = "Bench Test";
}

void SpreadTestButtonClick(const BenchmarkContext& context)
{
    for (int run = 0; run < kSpreadTestRuns; ++run) {
        BenchmarkButtonClick(context);
        context.window.Repaint();
    }
}

} // namespace benchmarking
