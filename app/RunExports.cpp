/*
 * Gathers run results and passes them to the outputs asked for. Add and AddNoiseGauge fill a log,
 * which Write hands with the report pane to the per-command exporters, JSON and chart.
 * WriteFinishedRun instead serves the exporters of a completed "All" run, the result file and the
 * database. The conversions at the end turn benchmark results into the records that the log keeps.
 */
#include "app/RunExports.h"

#include "report/CountedText.h"

#include "benchmark/SubBenchmarks.h"
#include "results/WrittenRun.h"

#include <stdexcept>

namespace app {

RunExports::RunExports(std::vector<RunExporter> exporters, std::vector<RunFileExporter> runFileExporters)
{
    for (RunFileExporter& exporter : runFileExporters)
        if (exporter.asked)
            runFileExporters_.push_back(std::move(exporter));
    for (RunExporter& exporter : exporters) {
        if (exporter.file.empty())
            continue;
        // Runs are logged only if a kept exporter reads them; with --chart alone the log stays
        // empty, as the chart is drawn from the pane.
        recording_ = recording_ || exporter.readsRuns;
        exporters_.push_back(std::move(exporter));
    }
}

void RunExports::Check() const
{
    for (const RunExporter& exporter : exporters_)
        if (exporter.check)
            exporter.check(exporter.file);
}

void RunExports::Add(report::BenchmarkRunRecord run)
{
    if (recording_)
        log_.benchmarks.push_back(std::move(run));
}

void RunExports::Add(report::ValidationOutcome validation)
{
    if (recording_)
        log_.validations.push_back(std::move(validation));
}

void RunExports::AddNoiseGauge(report::NoiseGaugeRecord gauge)
{
    if (!recording_)
        return;
    // Marks the slice of the benchmark log that the gauge covers: with commandFirstRun_ at 40 and
    // 60 runs logged, firstRun is 40 and runCount 20.
    gauge.firstRun = commandFirstRun_;
    gauge.runCount = log_.benchmarks.size() - commandFirstRun_;
    log_.noiseGauges.push_back(std::move(gauge));
}

// The log is not cleared, so each call passes on everything recorded so far. An exporter that
// throws keeps those after it from running.
void RunExports::Write(const report::ReportEntries& pane, const WrittenFile& written) const
{
    const ExportSources sources{log_, pane};
    for (const RunExporter& exporter : exporters_) {
        const std::string extent = exporter.write(exporter.file, sources);
        if (written)
            written(exporter.file, extent);
    }
}

// Runs the exporters in the order given, which DatabaseExporter depends on.
void RunExports::WriteFinishedRun(const FinishedRun& run, const WrittenFile& written) const
{
    for (const RunFileExporter& exporter : runFileExporters_) {
        const auto [file, extent] = exporter.write(run);
        if (written)
            written(file, extent);
    }
}

// The context is read anew at each write, not once at start-up.
RunExporter JsonRunExporter(std::string file, JsonContextReader readContext)
{
    return {std::move(file), true, nullptr,
            [readContext = std::move(readContext)](const std::string& file, const ExportSources& sources) {
                json::WriteJsonRun(file, readContext(), sources.runs);
                return report::Counted(sources.runs.benchmarks.size() + sources.runs.validations.size(), "run");
            }};
}

RunExporter ChartExporter(std::string file, ChartWriter writer)
{
    // Whether there is a writer is noted here, before writer is moved into the write function
    // below.
    const auto check = [drawable = writer != nullptr](const std::string& file) {
        if (!drawable)
            throw std::runtime_error("--chart=" + file + ": this program was built without Qt, which draws the charts");
    };
    return {std::move(file), false, check,
            [check, writer = std::move(writer)](const std::string& file, const ExportSources& sources) {
                // Repeated because the program goes on after a failed start-up check, and a
                // command would otherwise call a missing writer.
                check(file);
                writer(sources.pane, file);
                return std::string();
            }};
}

// buffer and onWaiting are held by reference and must outlive the exporter; a notice assigned
// later is thus the one used.
RunFileExporter ResultFileExporter(report::ResultFileBuffer& buffer, const report::LockWaitNotice& onWaiting)
{
    return {true, [&buffer, &onWaiting](const FinishedRun& run) {
                std::vector<std::string> lines;
                lines.reserve(run.pane.size());
                for (const report::ReportEntry& entry : run.pane)
                    lines.push_back(report::ReportLineOf(entry));
                report::WriteResultFile(buffer, run.resultFile, run.kind, lines, run.header, onWaiting);
                return std::pair{run.resultFile, report::Counted(buffer.FileLines(), "line")};
            }};
}

RunFileExporter DatabaseExporter(std::string file, const report::ResultFileBuffer& buffer)
{
    // Read before file is moved into the lambda.
    const bool asked = !file.empty();
    return {asked, [file = std::move(file), &buffer](const FinishedRun& run) {
                // The header and first line come from the last run in buffer, so the result file
                // must have been written before this.
                const auto firstLine = static_cast<std::int64_t>(buffer.LastRunFirstLine());
                const bool stored =
                    results::StoreWrittenRun(file, buffer.LastRunHeader(), run.pane, run.resultFile, firstLine);
                return std::pair{file, std::string(stored ? "1 run" : "no new run: it was stored already")};
            }};
}

namespace {

// The bounds are inclusive: 3 outer rounds over 0 to 9 and 0 to 4 give 2 * 3 * 10 * 5 = 300 calls.
// The std::int64_t factor keeps the product from being computed in int.
std::int64_t Calls(const benchmarking::PairLoops& loops)
{
    // Two calls, one per argument order, for every pair.
    return 2 * std::int64_t{loops.outerCount} * (loops.firstTo - loops.firstFrom + 1) *
           (loops.secondTo - loops.secondFrom + 1);
}

} // namespace

std::array<std::int64_t, report::kWorkloadCount> CallsPerRepetition(const benchmarking::DataSets& dataSets,
                                                                    const benchmarking::OuterCounts& counts)
{
    // The order must match report::kWorkloadNames, because BenchmarkRunRecordOf uses one index for
    // both.
    return {Calls(benchmarking::MixedStringLoops(dataSets, counts.mixedStrings)),
            Calls(benchmarking::PrefixChainLoops(dataSets, counts.prefixChain)),
            Calls(benchmarking::NameLoops(dataSets, counts.names))};
}

report::BenchmarkRunRecord BenchmarkRunRecordOf(const report::BenchmarkResult& result, int entryIndex,
                                                std::string command,
                                                const std::array<std::int64_t, report::kWorkloadCount>& calls)
{
    report::BenchmarkRunRecord run;
    run.outcome = report::BenchmarkOutcomeOf(result);
    run.entryIndex = entryIndex;
    run.command = std::move(command);
    // Filled in before the early return, so that a failed run still carries its timing error.
    run.failure = result.timingError.value_or("");
    // A run that gave no result line has no figures to compare.
    if (run.outcome.failed)
        return run;
    // At 10,000,000 ticks per second a tick is 100 ns, so 25 ticks become 2500 ns. A frequency of
    // 0 gives 0 instead of a division by zero.
    const double nanosecondsPerTick =
        result.counterFrequency > 0 ? 1e9 / static_cast<double>(result.counterFrequency) : 0.0;
    for (std::size_t workload = 0; workload < report::kWorkloadCount; ++workload) {
        const report::WorkloadTiming& timing = result.workloads[workload];
        report::WorkloadRecord measured{std::string(report::kWorkloadNames[workload]), calls[workload], {}, {}};
        for (const std::int64_t ticks : timing.repetitions)
            measured.repetitionNanoseconds.push_back(static_cast<double>(ticks) * nanosecondsPerTick);
        // These times are in nanoseconds already and are copied unscaled.
        measured.cpuNanoseconds.assign(timing.cpuNanoseconds.begin(), timing.cpuNanoseconds.end());
        run.workloads.push_back(std::move(measured));
    }
    return run;
}

// Leaves firstRun and runCount for AddNoiseGauge, which knows the log.
report::NoiseGaugeRecord NoiseGaugeOf(const benchmarking::NoiseGauge& gauge, int rounds)
{
    report::NoiseGaugeRecord kept;
    kept.rounds = rounds;
    kept.workload = report::kWorkloadNames[static_cast<std::size_t>(benchmarking::kNoiseGaugeWorkload)];
    kept.before = gauge.before;
    kept.after = gauge.after;
    kept.driftPercent = gauge.DriftPercent();
    kept.error = gauge.error;
    return kept;
}

} // namespace app
