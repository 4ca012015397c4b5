#include "benchmark/BenchmarkCommand.h"

#include "benchmark/ReportAnalysis.h"
#include "benchmark/SubBenchmarks.h"
#include "registry/CandidateRegistry.h"

#include <cstdint>
#include <exception>
#include <string>

namespace benchmarking {
namespace {

using report::Workload;

// Times the three workloads into result; false, with the error's message in
// result, when one of them fails.
bool TimeWorkloads(const BenchmarkContext& context, report::BenchmarkResult& result)
{
    try {
        result[Workload::MixedStrings] = MixedStringSubBenchmark(context);
        result[Workload::PrefixChain] = PrefixChainSubBenchmark(context);
        result[Workload::Names] = NameSubBenchmark(context);
    } catch (const std::exception& error) {
        result.timingError = error.what();
        return false;
    } catch (...) {
        result.timingError = "unknown error";
        return false;
    }
    // A 32-bit sum, as every result is; the int64 detour keeps it defined.
    std::int64_t total = 0;
    for (const report::WorkloadTiming& workload : result.workloads)
        total += workload.weighted;
    result.total = static_cast<std::int32_t>(total);
    return true;
}

} // namespace

report::BenchmarkResult BenchmarkButtonClick(const BenchmarkContext& context)
{
    ui::MainWindow& window = context.window;
    report::BenchmarkResult result;
    result.displayName = window.FunctionSelectionRadioGroup.SelectedItem();
    result.alignmentDigit = registry::AlignmentDigit(registry::CurrentCandidate());
    result.counterFrequency = context.frequency;
    window.BenchmarkButton.caption = ui::kRunningCaption;
    if (TimeWorkloads(context, result)) {
        window.RuntimeEdit.text = std::to_string(result.total);
        window.ReportRichEdit.AddLine(report::BenchmarkLine(result));
        try {
            SortReport(window.ReportRichEdit, context.locale);
            AnalyseSpread(window, context.locale);
            AnalyseAlignmentSpread(window, context.locale);
        } catch (...) {
            // The analyses read every line of the pane; one they cannot read
            // ends the run as a failure, too.
            window.ReportRichEdit.AddLine(report::BenchmarkFailureLine(result.displayName, result.alignmentDigit));
        }
    } else {
        window.ReportRichEdit.AddLine(report::BenchmarkLine(result));
    }
    window.BenchmarkButton.caption = "Benchmark";
    if (context.onResult)
        context.onResult(result);
    return result;
}

} // namespace benchmarking
