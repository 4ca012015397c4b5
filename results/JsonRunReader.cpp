#include "results/JsonRunReader.h"

#include "results/ImportError.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <map>

namespace results {
namespace {

using Json = nlohmann::json;

std::string Text(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The figure under key in a row, which must be a whole number that fits 32 bits.
std::int32_t Figure(const Json& row, const char* key, const std::string& sourceFile)
{
    const auto found = row.find(key);
    if (found == row.end() || !found->is_number_integer() || *found < 0 ||
        *found > std::numeric_limits<std::int32_t>::max())
        throw ImportError(sourceFile, 0, std::string("a benchmark row's \"") + key + "\" is not a whole number");
    return found->get<std::int32_t>();
}

RunRecord RecordOf(const Json& context, const std::string& sourceFile, const std::string& machineTag)
{
    RunRecord run;
    report::MachineDescription& machine = run.machine;
    machine.machineTag = Text(context, "machine_tag");
    if (machine.machineTag.empty())
        machine.machineTag = machineTag;
    if (machine.machineTag.empty())
        throw ImportError(sourceFile, 0, "the context names no machine tag; give one with --machine=TAG");
    machine.processor = Text(context, "processor");
    machine.operatingSystem = Text(context, "operating_system");
    machine.programVersion = Text(context, "program_version");
    machine.compiler = Text(context, "compiler");
    machine.compilerSettings = Text(context, "compiler_settings");
    const std::string date = Text(context, "date");
    const std::size_t split = date.find('T');
    run.date = date.substr(0, split);
    run.time = split == std::string::npos ? std::string() : date.substr(split + 1);
    run.sourceFile = sourceFile;
    return run;
}

const Json& ArrayAt(const Json& document, const char* key, const std::string& sourceFile)
{
    static const Json empty = Json::array();
    const auto found = document.find(key);
    if (found == document.end())
        return empty;
    if (!found->is_array())
        throw ImportError(sourceFile, 0, std::string("\"") + key + "\" is not an array");
    return *found;
}

// Each benchmark run's line, in run order: its figures from its first row,
// or its failure.
std::vector<RunLine> BenchmarkLines(const Json& document, const std::string& sourceFile)
{
    std::map<std::int64_t, RunLine> byRun;
    for (const Json& row : ArrayAt(document, "benchmarks", sourceFile)) {
        if (!row.is_object() || !row.contains("run") || !row["run"].is_number_integer())
            throw ImportError(sourceFile, 0, "a benchmark row carries no run number");
        const std::int64_t number = row["run"].get<std::int64_t>();
        if (byRun.contains(number))
            continue;
        const std::string runName = Text(row, "run_name");
        const std::size_t slash = runName.rfind('/');
        if (slash == std::string::npos || slash == 0)
            throw ImportError(sourceFile, 0, "a benchmark row's run_name is not \"<entry>/<workload>\"");
        RunLine line{runName.substr(0, slash), Text(row, "alignment_digit"), LineOutcome::Result};
        line.weighted = {Figure(row, "weighted_mixed", sourceFile), Figure(row, "weighted_prefix", sourceFile),
                         Figure(row, "weighted_names", sourceFile)};
        line.total = Figure(row, "total", sourceFile);
        byRun.emplace(number, std::move(line));
    }
    for (const Json& failure : ArrayAt(document, "benchmark_failures", sourceFile)) {
        if (!failure.is_object() || !failure.contains("run") || !failure["run"].is_number_integer())
            throw ImportError(sourceFile, 0, "a benchmark failure carries no run number");
        byRun[failure["run"].get<std::int64_t>()] =
            RunLine{Text(failure, "entry"), Text(failure, "digit"), LineOutcome::BenchmarkFailure};
    }
    std::vector<RunLine> lines;
    for (auto& [number, line] : byRun)
        lines.push_back(std::move(line));
    return lines;
}

std::vector<RunLine> ValidationLines(const Json& document, const std::string& sourceFile)
{
    std::vector<RunLine> lines;
    for (const Json& validation : ArrayAt(document, "validations", sourceFile)) {
        if (!validation.is_object() || !validation.contains("passed") || !validation["passed"].is_boolean())
            throw ImportError(sourceFile, 0, "a validation carries no \"passed\"");
        lines.push_back({Text(validation, "entry"), Text(validation, "digit"),
                         validation["passed"].get<bool>() ? LineOutcome::Passed : LineOutcome::Failed});
    }
    return lines;
}

} // namespace

std::vector<RunRecord> ReadJsonRuns(std::string_view text, const std::string& sourceFile,
                                    const std::string& machineTag)
{
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw ImportError(sourceFile, 0, std::string("not a JSON file: ") + error.what());
    }
    if (!document.is_object() || !document.contains("context") || !document["context"].is_object())
        throw ImportError(sourceFile, 0, "not a JSON run file of this program: it has no context block");
    std::vector<RunRecord> runs;
    try {
        RunRecord benchmark = RecordOf(document["context"], sourceFile, machineTag);
        RunRecord validation = benchmark;
        benchmark.kind = report::RunKind::Benchmark;
        benchmark.sourcePosition = 1;
        benchmark.lines = BenchmarkLines(document, sourceFile);
        validation.kind = report::RunKind::Validation;
        validation.sourcePosition = 2;
        validation.lines = ValidationLines(document, sourceFile);
        for (RunRecord* run : {&benchmark, &validation})
            if (!run->lines.empty())
                runs.push_back(std::move(*run));
    } catch (const Json::exception& error) {
        throw ImportError(sourceFile, 0, std::string("not a JSON run file of this program: ") + error.what());
    }
    if (runs.empty())
        throw ImportError(sourceFile, 0, "the JSON file holds no runs");
    return runs;
}

} // namespace results
