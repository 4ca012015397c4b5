#pragma once

#include "report/ReportLines.h"
#include "sysinfo/HostFacts.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace report {

// The machine and build a JSON run file describes: the fields the Google
// Benchmark tools know, then the program's own machine texts.
struct JsonRunContext {
    std::string date; // local time with its UTC offset, "2026-12-22T09:08:11+01:00"
    std::string hostName;
    std::string executable;
    int logicalProcessors = 0;
    double clockMhz = 0;
    bool frequencyScaling = false;
    std::vector<sysinfo::CacheFacts> caches;
    std::array<double, 3> loadAverages{};
    std::string buildType; // "release" or "debug"
    std::string machineTag;
    std::string processor;
    std::string operatingSystem;
    std::string programVersion;
    std::string compiler;
    std::string compilerSettings;
};

// One workload of one Benchmark run as it was timed.
struct JsonWorkload {
    std::string name; // "mixed", "prefix" or "names"
    std::int64_t callsPerRepetition = 0;
    std::vector<double> repetitionNanoseconds; // every repetition's elapsed time, in order
    // Every repetition's thread CPU time, in order; empty when it was not
    // measured, and then cpu_time repeats the elapsed time.
    std::vector<double> cpuNanoseconds;
};

// One Benchmark run: its entry, the command that ran it and what it measured.
struct JsonBenchmarkRun {
    std::string displayName;
    char alignmentDigit = '0';
    int entryIndex = 0; // the entry's place in the list
    std::string command; // the outermost command: "Benchmark", "Benchmark All", "Spread Test" or "Bench Test"
    // All three workloads when the run gave a result line, with its figures.
    std::vector<JsonWorkload> workloads;
    std::array<std::int32_t, kWorkloadCount> weighted{};
    std::int32_t total = 0;
    // A run that ended on its failure line.
    bool failed = false;
    std::string failure;
};

// One Validate run's outcome. A failure found by a mismatch names the first
// one: its test and the two strings compared.
struct ValidationOutcome {
    std::string displayName;
    char alignmentDigit = '0';
    bool passed = false;
    std::optional<int> failedTest;
    std::string firstString;
    std::string secondString;

    bool operator==(const ValidationOutcome&) const = default;
};

// A Benchmark All's noise gauge: the reference's result on one workload at
// the start of its sweeps and right after them, and which of the log's runs
// those sweeps gave.
struct JsonNoiseGauge {
    std::size_t firstRun = 0;
    std::size_t runCount = 0;
    int rounds = 1;
    std::string workload; // its short name, as in the rows
    std::int32_t before = 0;
    std::int32_t after = 0;
    double driftPercent = 0;
    std::optional<std::string> error; // the reference could not be timed
};

// Every run since start-up.
struct JsonRunLog {
    std::vector<JsonBenchmarkRun> benchmarks;
    std::vector<ValidationOutcome> validations;
    std::vector<JsonNoiseGauge> noiseGauges;
};

// The runs in the JSON form Google Benchmark writes with
// --benchmark_format=json: per workload of a run one "iteration" row per
// repetition, named "<display name>/<workload>", times per call in ns, then
// the aggregates min (the report's figure), mean, median, stddev and cv. The
// report line's figures ride along as extra fields, and the rows of a
// Benchmark All its noise gauge's drift. Validation outcomes, failed runs and
// noise gauges stand under keys of their own, which those tools ignore. Bytes
// beyond ASCII in a string are taken as Latin-1 and escaped.
std::string ComposeJsonRun(const JsonRunContext& context, const JsonRunLog& log);

// Writes ComposeJsonRun's text over the file atomically (see
// platform::ReplaceFileAtomically, whose errors propagate).
void WriteJsonRun(const std::filesystem::path& path, const JsonRunContext& context, const JsonRunLog& log);

// A local time as the context's date: "2026-12-22T09:08:11+01:00".
std::string JsonDate(const std::tm& local);

// This machine and program now. Measures the clock rate the first time in a
// process, as the processor description does.
JsonRunContext SystemJsonRunContext();

} // namespace report
