/*
 * Turns a finished run into an indented JSON document shaped like Google Benchmark's output, with
 * fields of its own added. Two composers, one for the benchmark log and one for real-data runs,
 * walk their records in order and have helpers append rows to a shared array, then put the context
 * object in front. Keys come out in the order they are set, because the JSON type is the ordered
 * one. Text from outside is made valid UTF-8 before it goes in, since the library's dump throws on
 * malformed UTF-8.
 */
#include "json/JsonRun.h"

#include "platform/AtomicFile.h"
#include "text/TextEncoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace json {
namespace {

using Json = nlohmann::ordered_json;

// The program's strings are 8-bit; JSON's are Unicode, written as UTF-8.
// Each byte becomes the code point of the same number, so a reader gets
// every byte back: the form for validation's test strings, which are bytes.
std::string Latin1ToUtf8(const std::string& bytes)
{
    std::string text;
    // A code point up to 255 takes at most two bytes in UTF-8, so the text never outgrows this.
    text.reserve(bytes.size() * 2);
    // Where char is signed, byte 0xE9 is negative; the cast to unsigned makes it code point 233,
    // written as the bytes C3 A9.
    for (const char byte : bytes)
        text::AppendUtf8(text, static_cast<unsigned char>(byte));
    return text;
}

// A name or message: its well-formed UTF-8 stays as it is (λ stays its two
// bytes); only a byte outside such a sequence becomes the code point of its
// number, as in Latin1ToUtf8. The file stays valid JSON in
// UTF-8, which every reader (Google Benchmark's compare.py among them) takes.
std::string Utf8Text(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::size_t position = 0; position < bytes.size();) {
        // A length of 0 means that no well-formed sequence starts here. That one byte is then
        // converted alone and the scan resumes at the next, so the loop advances in both branches.
        const std::size_t length = text::Utf8SequenceLength(bytes, position);
        if (length > 0) {
            text.append(bytes, position, length);
            position += length;
        } else {
            text::AppendUtf8(text, static_cast<unsigned char>(bytes[position++]));
        }
    }
    return text;
}

std::string Digit(char digit)
{
    // A bare char would go into the JSON as a number, '4' as 52, so it is made a string of one
    // character.
    return std::string(1, digit);
}

// The statistics Google Benchmark computes over repetitions: sample standard
// deviation, median of the middle two for an even count.
struct Statistics {
    double min = 0;
    double mean = 0;
    double median = 0;
    double stddev = 0;
    // The standard deviation divided by the mean, kept as a fraction: 0.02 stands for 2%.
    double cv = 0;
};

// Takes its values by copy because it sorts them; the caller's stay in repetition order. For 4, 1,
// 3, 2 the sorted middle two give the median 2.5, the mean is also 2.5, the squares add up to 5,
// and the deviation is the root of 5/3, about 1.29, which makes cv about 0.52.
Statistics Summarise(std::vector<double> values)
{
    Statistics statistics;
    // Without values every figure stays 0; front() and the division by count below need at least
    // one.
    if (values.empty())
        return statistics;
    std::sort(values.begin(), values.end());
    const std::size_t count = values.size();
    statistics.min = values.front();
    statistics.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(count);
    statistics.median = count % 2 == 1 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
    // A single value has no sample deviation: count - 1 would divide by zero, so stddev stays 0.
    if (count > 1) {
        double squares = 0;
        for (const double value : values)
            squares += (value - statistics.mean) * (value - statistics.mean);
        statistics.stddev = std::sqrt(squares / static_cast<double>(count - 1));
    }
    // A mean of 0 would give a NaN or an infinity, which the JSON library writes as null; 0 keeps
    // the field a number.
    statistics.cv = statistics.mean != 0 ? statistics.stddev / statistics.mean : 0;
    return statistics;
}

Json ContextObject(const JsonRunContext& context)
{
    // Starts as an empty array so that a machine with no cache facts gets [] and not null.
    Json caches = Json::array();
    for (const sysinfo::CacheFacts& cache : context.caches)
        caches.push_back({{"type", cache.type},
                          {"level", cache.level},
                          {"size", cache.sizeBytes},
                          {"num_sharing", cache.sharingProcessors}});
    // A braced list of pairs that each begin with a string becomes a JSON object. The clock rate
    // is rounded to whole megahertz, 2793.6 to 2794.
    return {
        {"date", context.date},
        {"host_name", Utf8Text(context.hostName)},
        {"executable", Utf8Text(context.executable)},
        {"num_cpus", context.logicalProcessors},
        {"mhz_per_cpu", static_cast<std::int64_t>(std::llround(context.clockMhz))},
        {"cpu_scaling_enabled", context.frequencyScaling},
        {"caches", caches},
        {"load_avg", context.loadAverages},
        {"library_build_type", context.buildType},
        {"machine_tag", Utf8Text(context.machine.machineTag)},
        {"processor", Utf8Text(context.machine.processor)},
        {"operating_system", Utf8Text(context.machine.operatingSystem)},
        {"program_version", Utf8Text(context.machine.programVersion)},
        {"compiler", Utf8Text(context.machine.compiler)},
        {"compiler_settings", Utf8Text(context.machine.compilerSettings)},
    };
}

// The drift of the noise gauge whose sweep gave the run, if any.
std::optional<double> DriftOfRun(const report::RunLog& log, std::size_t runNumber)
{
    // A gauge covers the half-open range from firstRun up to firstRun + runCount: with 4 and 3 it
    // covers runs 4, 5 and 6. A gauge that ended in an error is skipped, so its runs get no drift
    // from it.
    for (const report::NoiseGaugeRecord& gauge : log.noiseGauges)
        if (!gauge.error && runNumber >= gauge.firstRun && runNumber < gauge.firstRun + gauge.runCount)
            return gauge.driftPercent;
    return std::nullopt;
}

Json NoiseGaugeObject(const report::NoiseGaugeRecord& gauge)
{
    Json object = {
        {"command", "Benchmark All"},
        {"rounds", gauge.rounds},
        {"first_run", gauge.firstRun},
        {"runs", gauge.runCount},
    };
    // An object carries either the error or the reference figures, never both, so a reader can
    // tell them apart by the presence of "error".
    if (gauge.error) {
        object["error"] = Utf8Text(*gauge.error);
    } else {
        object["reference_workload"] = gauge.workload;
        object["reference_before"] = gauge.before;
        object["reference_after"] = gauge.after;
        object["drift_percent"] = gauge.driftPercent;
    }
    return object;
}

// The report line's figures and where the run came from, on every row of the run.
void AddRunFields(Json& row, const report::BenchmarkRunRecord& run, int runNumber, std::optional<double> drift)
{
    row["alignment_digit"] = Digit(run.outcome.alignmentDigit);
    row["command"] = run.command;
    row["run"] = runNumber;
    // The places in weighted are tied to these names: 0 is mixed, 1 prefix, 2 names. A change in
    // that order must be made here too.
    row["weighted_mixed"] = run.outcome.weighted[0];
    row["weighted_prefix"] = run.outcome.weighted[1];
    row["weighted_names"] = run.outcome.weighted[2];
    row["total"] = run.outcome.total;
    // Left out when no gauge covers the run, so that a missing figure is not mistaken for a drift
    // of 0.
    if (drift)
        row["noise_drift_percent"] = *drift;
}

// The fields that open both iteration and aggregate rows. The name differs between them, as
// aggregates add a suffix such as "_median", while run_name stays the same and ties the rows of
// one workload together.
Json RowStart(const std::string& name, const std::string& runName, const report::BenchmarkRunRecord& run, int instance,
              const char* runType, std::size_t repetitions)
{
    return {
        {"name", name},
        {"family_index", run.entryIndex},
        {"per_family_instance_index", instance},
        {"run_name", runName},
        {"run_type", runType},
        {"repetitions", repetitions},
    };
}

// One iteration is one repetition: a pass of all its calls over the
// workload's pairs, timed in microseconds, so that tools printing whole
// units (compare.py) show several digits; the time per call, a few
// nanoseconds, rides along as the counter ns_per_call.
constexpr const char* kTimeUnit = "us";
// Must match kTimeUnit: a pass of 2,500,000 ns is written as 2500 with the unit "us".
constexpr double kNanosecondsPerUnit = 1000.0;

// Appends one row per repetition, then five aggregates over the same figures. A repetition of
// 3,000,000 ns with 100,000 calls gets a real_time of 3000 and an ns_per_call of 30. Without
// repetitions the aggregate rows are still written, with zeros.
void AddWorkloadRows(Json& rows, const report::BenchmarkRunRecord& run, int runNumber, std::optional<double> drift,
                     int instance, const report::WorkloadRecord& workload)
{
    const std::string runName = Utf8Text(run.outcome.displayName) + "/" + workload.name;
    const std::size_t repetitions = workload.repetitionNanoseconds.size();
    // At least 1, because the time per call divides by it; a record with no calls is therefore
    // written with "calls" as 1.
    const std::int64_t calls = std::max<std::int64_t>(workload.callsPerRepetition, 1);
    // A run without CPU times (a counter that has no CPU clock) lets the
    // elapsed time stand for both.
    const std::vector<double>& cpu =
        workload.cpuNanoseconds.size() == repetitions ? workload.cpuNanoseconds : workload.repetitionNanoseconds;
    std::vector<double> times;
    std::vector<double> cpuTimes;
    std::vector<double> perCall;
    // The index is good for cpu as well, since a list of CPU times of any other length was
    // replaced by the elapsed times above.
    for (std::size_t index = 0; index < repetitions; ++index) {
        times.push_back(workload.repetitionNanoseconds[index] / kNanosecondsPerUnit);
        cpuTimes.push_back(cpu[index] / kNanosecondsPerUnit);
        perCall.push_back(workload.repetitionNanoseconds[index] / static_cast<double>(calls));
        Json row = RowStart(runName, runName, run, instance, "iteration", repetitions);
        row["repetition_index"] = index;
        row["threads"] = 1;
        row["iterations"] = 1;
        row["real_time"] = times.back();
        row["cpu_time"] = cpuTimes.back();
        row["time_unit"] = kTimeUnit;
        row["calls"] = calls;
        row["ns_per_call"] = perCall.back();
        AddRunFields(row, run, runNumber, drift);
        rows.push_back(std::move(row));
    }
    const Statistics statistics = Summarise(times);
    const Statistics cpuStatistics = Summarise(cpuTimes);
    const Statistics perCallStatistics = Summarise(perCall);
    // One entry per aggregate row, with the same statistic for elapsed time, CPU time and time per
    // call. The unit "percentage" tells a reader that the cv row's values are ratios, although
    // time_unit is written there too.
    const struct {
        const char* name;
        double value;
        double cpuValue;
        double perCallValue;
        const char* unit;
    } aggregates[] = {
        {"min", statistics.min, cpuStatistics.min, perCallStatistics.min, "time"},
        {"mean", statistics.mean, cpuStatistics.mean, perCallStatistics.mean, "time"},
        {"median", statistics.median, cpuStatistics.median, perCallStatistics.median, "time"},
        {"stddev", statistics.stddev, cpuStatistics.stddev, perCallStatistics.stddev, "time"},
        {"cv", statistics.cv, cpuStatistics.cv, perCallStatistics.cv, "percentage"},
    };
    for (const auto& aggregate : aggregates) {
        Json row = RowStart(runName + "_" + aggregate.name, runName, run, instance, "aggregate", repetitions);
        row["threads"] = 1;
        row["aggregate_name"] = aggregate.name;
        row["aggregate_unit"] = aggregate.unit;
        // In an aggregate row this counts the repetitions summarised, not the passes timed.
        row["iterations"] = repetitions;
        row["real_time"] = aggregate.value;
        row["cpu_time"] = aggregate.cpuValue;
        row["time_unit"] = kTimeUnit;
        row["calls"] = calls;
        row["ns_per_call"] = aggregate.perCallValue;
        AddRunFields(row, run, runNumber, drift);
        rows.push_back(std::move(row));
    }
}

Json ValidationObject(const report::ValidationOutcome& validation)
{
    Json object = {
        {"entry", Utf8Text(validation.displayName)},
        {"digit", Digit(validation.alignmentDigit)},
        {"passed", validation.passed},
    };
    // The strings go through Latin1ToUtf8, not Utf8Text, to keep different bytes apart: Utf8Text
    // would write the single byte E9 and the pair C3 A9 as the same character, and the failing
    // input could not be rebuilt.
    if (validation.failedTest) {
        object["test"] = *validation.failedTest;
        object["string1"] = Latin1ToUtf8(validation.firstString);
        object["string2"] = Latin1ToUtf8(validation.secondString);
    }
    return object;
}

// A real-data figure's rows: one per repetition, then the median with the
// quartiles beside it; bytes_per_second where the workload is read for its
// throughput, as Google Benchmark writes it for a benchmark that sets bytes.
void AddRealDataRows(Json& rows, const report::RealDataRow& row, std::size_t rowIndex,
                     const report::RealDataWorkloadRecord& workload, std::size_t column, const report::RealDataCell& cell)
{
    const std::string name = Utf8Text(row.displayName) + "/" + workload.name;
    const std::size_t repetitions = cell.nanosecondsPerCall.size();
    // Rows are built in three steps, start, the caller's own fields, then finish, and that order
    // is also the order of the keys in the output.
    const auto start = [&](const std::string& rowName, const char* runType) {
        Json object = {
            {"name", rowName},
            {"family_index", rowIndex},
            {"per_family_instance_index", column},
            {"run_name", name},
            {"run_type", runType},
            {"repetitions", repetitions},
            {"threads", 1},
        };
        return object;
    };
    // Only one time is recorded per figure, so it fills both real_time and cpu_time. It is in
    // nanoseconds per call, unlike the microseconds per pass of AddWorkloadRows.
    const auto finish = [&](Json& object, double nanoseconds) {
        object["real_time"] = nanoseconds;
        object["cpu_time"] = nanoseconds;
        object["time_unit"] = "ns";
        // 64 bytes in 16 ns come to 4e9 bytes per second; a time of 0 gets no throughput, as it
        // would divide by zero.
        if (workload.longStrings && nanoseconds > 0)
            object["bytes_per_second"] = workload.bytesPerCall / nanoseconds * 1e9;
        object["alignment_digit"] = Digit(row.alignmentDigit);
        object["command"] = "Benchmark Data";
        object["outside"] = row.outside;
    };
    for (std::size_t index = 0; index < repetitions; ++index) {
        Json object = start(name, "iteration");
        object["repetition_index"] = index;
        object["iterations"] = workload.calls;
        finish(object, cell.nanosecondsPerCall[index]);
        rows.push_back(std::move(object));
    }
    Json median = start(name + "_median", "aggregate");
    median["aggregate_name"] = "median";
    median["aggregate_unit"] = "time";
    median["iterations"] = repetitions;
    // The median and quartiles are taken from the cell as they were recorded, not worked out again
    // from the repetitions.
    finish(median, cell.median);
    median["lower_quartile"] = cell.lower;
    median["upper_quartile"] = cell.upper;
    rows.push_back(std::move(median));
}

} // namespace

std::string ComposeRealDataJson(const JsonRunContext& context, const report::RealDataRun& run)
{
    Json rows = Json::array();
    Json failures = Json::array();
    for (std::size_t rowIndex = 0; rowIndex < run.rows.size(); ++rowIndex) {
        const report::RealDataRow& row = run.rows[rowIndex];
        // Stops at the shorter of the two lists, so a row with fewer cells than the run has
        // workloads gives rows for those it has. A failure is reported beside such rows, not
        // instead of them.
        for (std::size_t column = 0; column < run.workloads.size() && column < row.cells.size(); ++column)
            AddRealDataRows(rows, row, rowIndex, run.workloads[column], column, row.cells[column]);
        if (!row.failure.empty())
            failures.push_back({{"entry", Utf8Text(row.displayName)},
                                {"digit", Digit(row.alignmentDigit)},
                                {"command", "Benchmark Data"},
                                {"error", Utf8Text(row.failure)}});
    }
    Json document = {
        {"context", ContextObject(context)},
        {"benchmarks", rows},
    };
    // Only a run with a routine that failed has them.
    if (!failures.empty())
        document["data_failures"] = failures;
    return document.dump(2, ' ', false) + "\n";
}

std::string ComposeJsonRun(const JsonRunContext& context, const report::RunLog& log)
{
    Json rows = Json::array();
    Json failures = Json::array();
    // Counts from 0 over every run in the log, failed ones included, because DriftOfRun compares
    // this number with the gauges' ranges. Skipping a run would shift the drift of those after it.
    int runNumber = 0;
    for (const report::BenchmarkRunRecord& run : log.benchmarks) {
        // Restarts for each run, so it is the workload's position within its run.
        int instance = 0;
        const std::optional<double> drift = DriftOfRun(log, static_cast<std::size_t>(runNumber));
        for (const report::WorkloadRecord& workload : run.workloads)
            AddWorkloadRows(rows, run, runNumber, drift, instance++, workload);
        if (run.outcome.failed)
            failures.push_back({{"entry", Utf8Text(run.outcome.displayName)},
                                {"digit", Digit(run.outcome.alignmentDigit)},
                                {"command", run.command},
                                {"run", runNumber},
                                {"error", Utf8Text(run.failure)}});
        ++runNumber;
    }
    Json validations = Json::array();
    for (const report::ValidationOutcome& validation : log.validations)
        validations.push_back(ValidationObject(validation));
    Json noiseGauges = Json::array();
    for (const report::NoiseGaugeRecord& gauge : log.noiseGauges)
        noiseGauges.push_back(NoiseGaugeObject(gauge));

    // These lists are written even when empty, unlike data_failures in ComposeRealDataJson.
    const Json document = {
        {"context", ContextObject(context)},
        {"benchmarks", rows},
        {"benchmark_failures", failures},
        {"validations", validations},
        {"noise_gauges", noiseGauges},
    };
    return document.dump(2, ' ', false) + "\n";
}

void WriteJsonRun(const std::filesystem::path& path, const JsonRunContext& context, const report::RunLog& log)
{
    // The whole text is composed before the replacement is called, so an exception while composing
    // leaves the file at path untouched.
    platform::ReplaceFileAtomically(path, ComposeJsonRun(context, log));
}

} // namespace json
