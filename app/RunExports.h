#pragma once

#include "benchmark/NoiseGauge.h"
#include "benchmark/TimingContext.h"
#include "json/JsonRun.h"
#include "report/ReportEntry.h"
#include "report/ReportLines.h"
#include "report/ResultFile.h"
#include "report/RunHeader.h"
#include "report/RunLog.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// Every output of the runs is one renderer of their records, listed here:
// the report pane shows each record as its line (ui::RichEdit); after each
// command the JSON file (every run since start-up) and the charts (the
// pane's records) are written; when a Validate All or Benchmark All ends,
// its run is added to its result file (the run header, then the pane's
// records as lines) and stored in the database.

// What an output is written from: every run recorded since start-up (kept
// only while an output asked for reads them) and the records the report
// pane holds, after Clear, Clean Results and the sort.
struct ExportSources {
    const report::RunLog& runs;
    const report::ReportEntries& pane;
};

// One output the options may ask for, written after each command: its file
// (empty when not asked for) and how it is written.
struct RunExporter {
    std::string file;
    // Whether write reads sources.runs.
    bool readsRuns = false;
    // Throws std::runtime_error at start-up when the file could never be
    // written; none when it always can be.
    std::function<void(const std::string& file)> check;
    // Writes the file, replacing it atomically, and says what it holds
    // ("3 runs"), or "" when a count says nothing of it. Errors propagate.
    std::function<std::string(const std::string& file, const ExportSources& sources)> write;
};

// A Validate All or Benchmark All that has ended: its kind, its result
// file, where its header's texts come from and the pane's records.
struct FinishedRun {
    report::RunKind kind = report::RunKind::Validation;
    const std::string& resultFile;
    report::RunHeaderSource& header;
    const report::ReportEntries& pane;
};

// One output a finished run is added to, written when the run ends.
struct RunFileExporter {
    bool asked = false;
    // Writes the run; says which file it wrote and what that file now holds
    // ("59 lines"). Errors propagate.
    std::function<std::pair<std::string, std::string>(const FinishedRun& run)> write;
};

// The outputs asked for (--json, --chart, ...), each one entry of a list:
// the runs are recorded while one of them reads them, and every one is
// written after each command; those of finished runs (the result file,
// --db) when a run ends. Without an output that reads the runs it records
// none.
class RunExports {
public:
    // Keeps the exporters asked for (those with a file; of finished runs,
    // those marked asked), in the order given.
    explicit RunExports(std::vector<RunExporter> exporters = {}, std::vector<RunFileExporter> runFileExporters = {});

    // Runs each exporter's check; the first error propagates.
    void Check() const;

    // A command begins: the runs kept from here on are its own.
    void BeginCommand() { commandFirstRun_ = log_.benchmarks.size(); }

    // Keeps a run (only when an exporter reads the runs).
    void Add(report::BenchmarkRunRecord run);
    void Add(report::ValidationOutcome validation);
    // Keeps the noise gauge of the command's sweeps, the runs kept since it began.
    void AddNoiseGauge(report::NoiseGaugeRecord gauge);

    // Told of each file written, with how much it holds ("3 runs", or "" for a chart).
    using WrittenFile = std::function<void(const std::string& fileName, const std::string& extent)>;

    // Writes every output asked for, in order, from the runs kept so far and
    // the pane's records. File errors propagate.
    void Write(const report::ReportEntries& pane, const WrittenFile& written = nullptr) const;

    // Adds a finished run to every output of finished runs, in order. The
    // first error propagates and the later outputs are not written.
    void WriteFinishedRun(const FinishedRun& run, const WrittenFile& written = nullptr) const;

private:
    std::vector<RunExporter> exporters_;
    std::vector<RunFileExporter> runFileExporters_;
    bool recording_ = false;
    report::RunLog log_;
    std::size_t commandFirstRun_ = 0;
};

// Where the JSON file's context comes from.
using JsonContextReader = std::function<json::JsonRunContext()>;

// The JSON file of every run (--json): the context readContext gives, then the runs.
RunExporter JsonRunExporter(std::string file, JsonContextReader readContext);

// The result file of a finished run (always written): the file's earlier
// runs, the run header, the pane's records as their lines (see
// report::WriteResultFile). The buffer keeps what the write added.
RunFileExporter ResultFileExporter(report::ResultFileBuffer& buffer, const report::LockWaitNotice& onWaiting);

// The database (--db; not asked for when file is empty): the run just
// added to its result file, stored as its header states it, from the
// pane's records.
RunFileExporter DatabaseExporter(std::string file, const report::ResultFileBuffer& buffer);

// How the report's charts are drawn into a file.
using ChartWriter = std::function<void(const report::ReportEntries& pane, const std::filesystem::path& file)>;

// The charts of the report pane's records (--chart), which show what the
// pane holds after Clear, Clean Results and the report sort. Without a writer
// (a program built without Qt) its check fails.
RunExporter ChartExporter(std::string file, ChartWriter writer);

// The calls one repetition of each workload makes at these outer counts, in workload order.
std::array<std::int64_t, report::kWorkloadCount> CallsPerRepetition(const benchmarking::DataSets& dataSets,
                                                                    const benchmarking::OuterCounts& counts);

// One Benchmark run as the record keeps it: the run's record, the entry's
// place in the list, the command that ran it and the calls per repetition.
report::BenchmarkRunRecord BenchmarkRunRecordOf(const report::BenchmarkResult& result, int entryIndex,
                                                std::string command,
                                                const std::array<std::int64_t, report::kWorkloadCount>& calls);

// A Benchmark All's noise gauge as the record keeps it.
report::NoiseGaugeRecord NoiseGaugeOf(const benchmarking::NoiseGauge& gauge, int rounds);

} // namespace app
