#pragma once

#include "commands/BenchmarkContext.h"
#include "benchmark/NoiseGauge.h"
#include "report/JsonRun.h"
#include "report/ReportLines.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What --json and --chart ask for: every benchmark and validation run since
// start-up, written as one JSON file, and the report's charts, both redrawn
// after each command. Without either option it records and writes nothing.
class RunExports {
public:
    using ChartWriter =
        std::function<void(const std::vector<std::string>& reportLines, const std::filesystem::path& file)>;
    using ContextReader = std::function<report::JsonRunContext()>;

    RunExports(std::string jsonFile, std::string chartFile);

    // How charts are drawn: only a program built with Qt has a writer.
    void UseChartWriter(ChartWriter writer) { chartWriter_ = std::move(writer); }
    // Where the JSON file's context comes from; this machine unless a test substitutes one.
    void UseContextReader(ContextReader reader) { contextReader_ = std::move(reader); }

    // Throws std::runtime_error when a chart file is asked for and no writer can draw it.
    void CheckChartWriter() const;

    // A command begins: the runs kept from here on are its own.
    void BeginCommand() { commandFirstRun_ = log_.benchmarks.size(); }

    // Keeps a run for the JSON file (only when one is asked for).
    void Add(report::BenchmarkRunRecord run);
    void Add(report::ValidationOutcome validation);
    // Keeps the noise gauge of the command's sweeps, the runs kept since it began.
    void AddNoiseGauge(report::NoiseGaugeRecord gauge);

    // Told of each file written, with how much it holds ("3 runs", or "" for a chart).
    using WrittenFile = std::function<void(const std::string& fileName, const std::string& extent)>;

    // Writes the files asked for, each replaced atomically: the JSON file
    // with every run kept so far, the charts of reportLines. File errors propagate.
    void Write(const std::vector<std::string>& reportLines, const WrittenFile& written = nullptr) const;

    // "1 line", "59 lines": count and noun, in the plural unless the count is one.
    static std::string Counted(std::size_t count, const std::string& noun);

private:
    std::string jsonFile_;
    std::string chartFile_;
    ChartWriter chartWriter_;
    ContextReader contextReader_ = report::SystemJsonRunContext;
    report::RunLog log_;
    std::size_t commandFirstRun_ = 0;
};

// The calls one repetition of each workload makes at these outer counts, in workload order.
std::array<std::int64_t, report::kWorkloadCount> CallsPerRepetition(const benchmarking::DataSets& dataSets,
                                                                    const benchmarking::OuterCounts& counts);

// One Benchmark run as the JSON file keeps it: the run's record, the entry's
// place in the list, the command that ran it and the calls per repetition.
report::BenchmarkRunRecord BenchmarkRunRecordOf(const report::BenchmarkResult& result, int entryIndex, std::string command,
                                            const std::array<std::int64_t, report::kWorkloadCount>& calls);

// A Benchmark All's noise gauge as the JSON file keeps it.
report::NoiseGaugeRecord NoiseGaugeOf(const benchmarking::NoiseGauge& gauge, int rounds);
