#include "app/RunExports.h"

#include "benchmark/SubBenchmarks.h"

#include <stdexcept>

RunExports::RunExports(std::string jsonFile, std::string chartFile)
    : jsonFile_(std::move(jsonFile)), chartFile_(std::move(chartFile))
{
}

void RunExports::CheckChartWriter() const
{
    if (!chartFile_.empty() && !chartWriter_)
        throw std::runtime_error("--chart=" + chartFile_ +
                                 ": this program was built without Qt, which draws the charts");
}

void RunExports::Add(report::JsonBenchmarkRun run)
{
    if (!jsonFile_.empty())
        log_.benchmarks.push_back(std::move(run));
}

void RunExports::Add(report::ValidationOutcome validation)
{
    if (!jsonFile_.empty())
        log_.validations.push_back(std::move(validation));
}

void RunExports::AddNoiseGauge(report::JsonNoiseGauge gauge)
{
    if (jsonFile_.empty())
        return;
    gauge.firstRun = commandFirstRun_;
    gauge.runCount = log_.benchmarks.size() - commandFirstRun_;
    log_.noiseGauges.push_back(std::move(gauge));
}

void RunExports::Write(const std::vector<std::string>& reportLines, const WrittenFile& written) const
{
    if (!jsonFile_.empty()) {
        report::WriteJsonRun(jsonFile_, contextReader_(), log_);
        if (written)
            written(jsonFile_, Counted(log_.benchmarks.size() + log_.validations.size(), "run"));
    }
    if (!chartFile_.empty()) {
        CheckChartWriter();
        chartWriter_(reportLines, chartFile_);
        if (written)
            written(chartFile_, "");
    }
}

std::string RunExports::Counted(std::size_t count, const std::string& noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

namespace {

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
    return {Calls(benchmarking::MixedStringLoops(dataSets, counts.mixedStrings)),
            Calls(benchmarking::PrefixChainLoops(dataSets, counts.prefixChain)),
            Calls(benchmarking::NameLoops(dataSets, counts.names))};
}

report::JsonBenchmarkRun JsonBenchmarkRunOf(const report::BenchmarkResult& result, int entryIndex, std::string command,
                                            const std::array<std::int64_t, report::kWorkloadCount>& calls)
{
    report::JsonBenchmarkRun run;
    run.displayName = result.displayName;
    run.alignmentDigit = result.alignmentDigit;
    run.entryIndex = entryIndex;
    run.command = std::move(command);
    run.failed = result.timingError.has_value();
    run.failure = result.timingError.value_or("");
    // A run that gave no result line has no figures to compare.
    if (run.failed)
        return run;
    const double nanosecondsPerTick =
        result.counterFrequency > 0 ? 1e9 / static_cast<double>(result.counterFrequency) : 0.0;
    for (std::size_t workload = 0; workload < report::kWorkloadCount; ++workload) {
        const report::WorkloadTiming& timing = result.workloads[workload];
        report::JsonWorkload measured{std::string(report::kWorkloadNames[workload]), calls[workload], {}, {}};
        for (const std::int64_t ticks : timing.repetitions)
            measured.repetitionNanoseconds.push_back(static_cast<double>(ticks) * nanosecondsPerTick);
        measured.cpuNanoseconds.assign(timing.cpuNanoseconds.begin(), timing.cpuNanoseconds.end());
        run.workloads.push_back(std::move(measured));
        run.weighted[workload] = timing.weighted;
    }
    run.total = result.total;
    return run;
}

report::JsonNoiseGauge NoiseGaugeOf(const benchmarking::NoiseGauge& gauge, int rounds)
{
    report::JsonNoiseGauge kept;
    kept.rounds = rounds;
    kept.workload = report::kWorkloadNames[static_cast<std::size_t>(benchmarking::kNoiseGaugeWorkload)];
    kept.before = gauge.before;
    kept.after = gauge.after;
    kept.driftPercent = gauge.DriftPercent();
    kept.error = gauge.error;
    return kept;
}
