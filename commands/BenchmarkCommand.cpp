#include "commands/BenchmarkCommand.h"

#include "benchmark/SubBenchmarks.h"
#include "commands/ReportAnalysis.h"
#include "platform/RoutineExit.h"
#include "registry/CandidateRegistry.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace benchmarking {
namespace {

using report::Workload;

// Times the three workloads into result, each one's last results of the two
// argument orders shown in J1Edit and J2Edit as it ends; a failing one leaves
// its message in result.timingError.
void TimeWorkloads(const BenchmarkContext& context, report::BenchmarkResult& result)
{
    const WorkloadTimed showLastResults = [&window = context.window](const CallResults& lastResults) {
        window.J1Edit.text = std::to_string(lastResults.firstOrder);
        window.J2Edit.text = std::to_string(lastResults.reverseOrder);
    };
    TimingContext timing = context.timing;
    timing.entry = registry::CurrentCandidate();
    try {
        result[Workload::MixedStrings] = MixedStringSubBenchmark(timing, showLastResults);
        result[Workload::PrefixChain] = PrefixChainSubBenchmark(timing, showLastResults);
        result[Workload::Names] = NameSubBenchmark(timing, showLastResults);
    } catch (const std::exception& error) {
        result.timingError = error.what();
        return;
    } catch (...) {
        result.timingError = "unknown error";
        return;
    }
    // A 32-bit sum, as every result is; the int64 detour keeps it defined.
    std::int64_t total = 0;
    for (const report::WorkloadTiming& workload : result.workloads)
        total += workload.weighted;
    result.total = static_cast<std::int32_t>(total);
}

} // namespace

report::BenchmarkResult TimeSelectedEntry(const BenchmarkContext& context)
{
    report::BenchmarkResult result;
    result.displayName = context.window.FunctionSelectionRadioGroup.SelectedItem();
    result.alignmentDigit = registry::AlignmentDigit(registry::CurrentCandidate());
    result.counterFrequency = context.timing.frequency;
    // The command that times one entry, as its button reads when idle.
    const platform::RoutineScope scope(result.displayName, "Benchmark");
    TimeWorkloads(context, result);
    return result;
}

void ShowBenchmarkResult(const BenchmarkContext& context, report::BenchmarkResult& result)
{
    ui::MainWindow& window = context.window;
    if (result.timingError) {
        window.ReportRichEdit.AddLine(report::BenchmarkLine(result));
    } else {
        window.RuntimeEdit.text = std::to_string(result.total);
        window.ReportRichEdit.AddLine(report::BenchmarkLine(result));
        // An analysis that cannot judge two totals says nothing about this
        // timing, so it is no failure line.
        try {
            SortReport(window.ReportRichEdit, context.locale);
            AnalyseSpreads(window, context.locale);
        } catch (const std::exception& error) {
            result.analysisError = error.what();
        }
    }
    if (context.onResult)
        context.onResult(result);
}

report::BenchmarkResult BenchmarkButtonClick(const BenchmarkContext& context)
{
    context.window.BenchmarkButton.caption = ui::kRunningCaption;
    report::BenchmarkResult result = TimeSelectedEntry(context);
    ShowBenchmarkResult(context, result);
    context.window.BenchmarkButton.caption = "Benchmark";
    return result;
}

void RaiseAnalysisError(const std::optional<std::string>& message)
{
    if (message)
        throw std::runtime_error(*message);
}

} // namespace benchmarking
