#pragma once

#include "report/ReportLines.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace report {

// The record of the runs since start-up, as data that no output format
// shapes: every output that wants the runs (the JSON file among them) is
// written from it.

// One workload of one Benchmark run as it was timed.
struct WorkloadRecord {
    std::string name; // "mixed", "prefix" or "names"
    std::int64_t callsPerRepetition = 0;
    std::vector<double> repetitionNanoseconds; // every repetition's elapsed time, in order
    // Every repetition's thread CPU time, in order; empty when it was not
    // measured, and then cpu_time repeats the elapsed time.
    std::vector<double> cpuNanoseconds;
};

// A Benchmark run as the report shows it: its three results and total, or
// that its timing failed.
struct BenchmarkOutcome {
    std::string displayName;
    char alignmentDigit = '0';
    bool failed = false;
    std::array<std::int32_t, kWorkloadCount> weighted{}; // in workload order; none when failed
    std::int32_t total = 0;

    bool operator==(const BenchmarkOutcome&) const = default;
};

// One Benchmark run: what the report shows of it, the entry's place, the
// command that ran it and what it measured.
struct BenchmarkRunRecord {
    BenchmarkOutcome outcome;
    int entryIndex = 0; // the entry's place in the list
    std::string command; // the outermost command: "Benchmark", "Benchmark All", "Spread Test" or "Bench Test"
    // All three workloads when the run gave a result line.
    std::vector<WorkloadRecord> workloads;
    // The error a failed run ended on.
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
struct NoiseGaugeRecord {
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
struct RunLog {
    std::vector<BenchmarkRunRecord> benchmarks;
    std::vector<ValidationOutcome> validations;
    std::vector<NoiseGaugeRecord> noiseGauges;
};

} // namespace report
