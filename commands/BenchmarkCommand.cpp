/*
 * Times one entry and shows the outcome, as two separate steps so that a sweep can time many runs
 * before showing any. Timing either runs the three workloads here or takes the figures from a
 * guest's own process, and both ways fill the same record. Failures travel inside that record:
 * timingError means the total is not usable, while analysisError leaves a good timing standing.
 */
#include "commands/BenchmarkCommand.h"

#include "benchmark/SubBenchmarks.h"
#include "commands/ReportAnalysis.h"
#include "guests/GuestProcess.h"
#include "platform/RoutineExit.h"
#include "registry/CandidateRegistry.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace commands {
namespace {

using report::Workload;

// The selected entry's timing in its own process, shown as the timing here
// shows it, the generator handed back.
void TimeApart(const BenchmarkContext& context, const benchmarking::WorkloadTimed& showLastResults,
               report::BenchmarkResult& result)
{
    guests::GuestTiming timing = guests::BenchmarkApart(registry::CurrentIndex(), context.timing);
    // The guest's run is already over here, so its results are replayed in order and the edits end
    // on the last workload's pair.
    for (const benchmarking::CallResults& lastResults : timing.lastResults)
        showLastResults(lastResults);
    context.timing.generator = timing.generatorAfter;
    // Just these three fields are taken over; the name, digit and counter frequency set by the
    // caller stay.
    result.workloads = std::move(timing.result.workloads);
    result.total = timing.result.total;
    result.timingError = std::move(timing.result.timingError);
}

} // namespace

void TimeWorkloads(const benchmarking::TimingContext& timing, const benchmarking::WorkloadTimed& onTimed,
                   report::BenchmarkResult& result)
{
    // An exception skips the remaining workloads and the sum below, leaving result.total as it
    // was, so timingError must be tested before the total is read.
    try {
        result[Workload::MixedStrings] = benchmarking::MixedStringSubBenchmark(timing, onTimed);
        result[Workload::PrefixChain] = benchmarking::PrefixChainSubBenchmark(timing, onTimed);
        result[Workload::Names] = benchmarking::NameSubBenchmark(timing, onTimed);
    } catch (const std::exception& error) {
        result.timingError = error.what();
        return;
    } catch (...) {
        result.timingError = "unknown error";
        return;
    }
    // A 32-bit sum, as every result is; the int64 detour keeps it defined.
    std::int64_t total = 0;
    // Three weighted results of 1,000,000,000 add up to 3,000,000,000 here and are stored as
    // -1,294,967,296.
    for (const report::WorkloadTiming& workload : result.workloads)
        total += workload.weighted;
    result.total = static_cast<std::int32_t>(total);
}

report::BenchmarkResult TimeSelectedEntry(const BenchmarkContext& context)
{
    report::BenchmarkResult result;
    result.displayName = context.window.FunctionSelectionRadioGroup.SelectedItem();
    result.alignmentDigit = registry::CurrentAlignmentDigit();
    result.counterFrequency = context.timing.frequency;
    // Each workload's last results of the two argument orders, as it ends.
    const benchmarking::WorkloadTimed showLastResults =
        [&window = context.window](const benchmarking::CallResults& lastResults) {
            window.J1Edit.text = std::to_string(lastResults.firstOrder);
            window.J2Edit.text = std::to_string(lastResults.reverseOrder);
        };
    // This branch returns before the routine scope and the candidate lookup, which serve only
    // entries timed in this process.
    if (guests::ApartGuestAt(registry::CurrentIndex()) != nullptr) {
        TimeApart(context, showLastResults, result);
        return result;
    }
    // The command that times one entry, as its button reads when idle.
    const platform::RoutineScope scope(result.displayName, "Benchmark");
    // A copy, so that setting the entry leaves the caller's context unchanged for the next run.
    benchmarking::TimingContext timing = context.timing;
    timing.entry = registry::CurrentCandidate();
    TimeWorkloads(timing, showLastResults, result);
    return result;
}

void ShowBenchmarkResult(const BenchmarkContext& context, report::BenchmarkResult& result)
{
    ui::MainWindow& window = context.window;
    if (result.timingError) {
        // RuntimeEdit is not written here and keeps the total of an earlier run.
        window.ReportRichEdit.AddLine(report::BenchmarkLine(result));
    } else {
        window.RuntimeEdit.text = std::to_string(result.total);
        window.ReportRichEdit.AddLine(report::BenchmarkLine(result));
        // An analysis that cannot judge two totals says nothing about this
        // timing, so it is no failure line.
        try {
            // The new line must be in the report before this sort, and an exception from the sort
            // also skips the spread analyses.
            SortReport(window.ReportRichEdit, context.locale);
            AnalyseSpreads(window, context.locale);
        } catch (const std::exception& error) {
            result.analysisError = error.what();
        }
    }
    // Comes last so that the receiver sees any analysisError; the test is needed because calling
    // an empty std::function throws.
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

} // namespace commands
