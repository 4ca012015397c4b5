#pragma once

#include "report/MachineDescription.h"
#include "report/RealDataRun.h"
#include "report/RunLog.h"
#include "sysinfo/HostFacts.h"

#include <array>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace json {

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
    // Its tag, processor, operating system, version, compiler and settings.
    report::MachineDescription machine;
};

// The runs in the JSON form Google Benchmark writes with
// --benchmark_format=json: per workload of a run one "iteration" row per
// repetition, named "<display name>/<workload>", times per call in ns, then
// the aggregates min (the report's figure), mean, median, stddev and cv. The
// report line's figures ride along as extra fields, and the rows of a
// Benchmark All its noise gauge's drift. Validation outcomes, failed runs and
// noise gauges stand under keys of their own, which those tools ignore. The
// text is UTF-8: names and messages keep their well-formed UTF-8, and any
// other byte, as every byte of a test string, is the code point of its number.
std::string ComposeJsonRun(const JsonRunContext& context, const report::RunLog& log);

// A real-data benchmark run in the same form: one benchmark per routine and
// workload, "<display name>/<workload>", a row per repetition and the median
// (with the quartiles beside it), bytes_per_second for the long workloads;
// a routine that failed is under "data_failures", with its error.
std::string ComposeRealDataJson(const JsonRunContext& context, const report::RealDataRun& run);

// Writes ComposeJsonRun's text over the file atomically (see
// platform::ReplaceFileAtomically, whose errors propagate).
void WriteJsonRun(const std::filesystem::path& path, const JsonRunContext& context, const report::RunLog& log);

// A local time as the context's date: "2026-12-22T09:08:11+01:00".
std::string JsonDate(const std::tm& local);

// This machine and program now, described by machine. Measures the clock
// rate the first time in a process, as the processor description does.
JsonRunContext SystemJsonRunContext(const report::MachineDescription& machine);

} // namespace json
