/*
 * Turns JSON text into a table of routines by workloads. It first decides whether the document is
 * of its kind and returns nothing if not; from there on a fault it finds throws ImportError
 * instead. The benchmark rows, a flat list with one routine and one workload each, are then folded
 * into the table, whose rows and columns are numbered in the order their names first appear.
 */
#include "results/RealDataJsonReader.h"

#include "results/ImportError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace results {
namespace {

using Json = nlohmann::json;

std::string Text(const Json& object, const char* key)
{
    // A missing key and a value that is no string both give an empty text, so callers test for
    // emptiness alone.
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

double Number(const Json& row, const char* key, const std::string& sourceFile)
{
    const auto found = row.find(key);
    // Zero passes as a time; a missing, non-numeric or negative value does not.
    if (found == row.end() || !found->is_number() || *found < 0)
        throw ImportError(sourceFile, 0, std::string("a real-data row's \"") + key + "\" is not a time");
    return found->get<double>();
}

bool IsRealDataRow(const Json& row)
{
    return row.is_object() && Text(row, "command") == "Benchmark Data";
}

} // namespace

std::optional<RealDataImport> ReadRealDataJson(std::string_view text, const std::string& sourceFile,
                                               const std::string& machineTag)
{
    // With false as its last argument the parser reports malformed text as a discarded value, not
    // an exception; that value is no object, so the next test turns it away.
    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_object())
        return std::nullopt;
    const auto benchmarks = document.find("benchmarks");
    // The test for an empty array is needed because all_of holds for an empty range. One row of
    // another kind is enough to refuse the whole document.
    if (benchmarks == document.end() || !benchmarks->is_array() || benchmarks->empty() ||
        !std::all_of(benchmarks->begin(), benchmarks->end(), IsRealDataRow))
        return std::nullopt;
    const auto context = document.find("context");
    // The empty object gives facts something lasting to refer to, so a missing or ill-typed
    // context simply yields empty texts.
    static const Json none = Json::object();
    const Json& facts = context != document.end() && context->is_object() ? *context : none;
    RealDataImport import;
    report::MachineDescription& machine = import.origin.machine;
    machine.machineTag = Text(facts, "machine_tag");
    machine.processor = Text(facts, "processor");
    machine.operatingSystem = Text(facts, "operating_system");
    machine.programVersion = Text(facts, "program_version");
    machine.compiler = Text(facts, "compiler");
    machine.compilerSettings = Text(facts, "compiler_settings");
    import.origin.date = Text(facts, "date");
    if (machine.machineTag.empty())
        machine.machineTag = machineTag;
    if (machine.machineTag.empty())
        throw ImportError(sourceFile, 0, "the context names no machine tag; give one with --machine=TAG");
    report::RealDataRun& run = import.run;
    std::map<std::string, std::size_t> rowOf;
    std::map<std::string, std::size_t> columnOf;
    for (const Json& row : *benchmarks) {
        if (Text(row, "aggregate_name") != "median")
            continue;
        const std::string name = Text(row, "run_name");
        // The last slash divides the name, so a routine may contain slashes but a workload cannot:
        // "a/b/c" is routine "a/b" on workload "c".
        const std::size_t slash = name.rfind('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == name.size())
            throw ImportError(sourceFile, 0, "a real-data row's name is not <routine>/<workload>: " + name);
        const std::string routine = name.substr(0, slash);
        const std::string workload = name.substr(slash + 1);
        // The current size is the index the workload will have if it is new, so the push must
        // follow before anything else is added; a known name keeps its earlier index.
        const auto [column, newWorkload] = columnOf.try_emplace(workload, run.workloads.size());
        if (newWorkload)
            run.workloads.push_back({workload, "", false, 0, 0});
        const auto [place, newRoutine] = rowOf.try_emplace(routine, run.rows.size());
        if (newRoutine) {
            const auto outside = row.find("outside");
            // The routine's first median row alone decides whether it is outside.
            run.rows.push_back({routine, '0', outside != row.end() && outside->is_boolean() && outside->get<bool>(), {}});
        }
        std::vector<report::RealDataCell>& cells = run.rows[place->second].cells;
        // Cells only grow, up to the column needed: a routine first met in column 2 gets default
        // cells for columns 0 and 1. A second median row for the same pair replaces the first.
        cells.resize(std::max(cells.size(), column->second + 1));
        cells[column->second] = {{}, Number(row, "lower_quartile", sourceFile), Number(row, "real_time", sourceFile),
                                 Number(row, "upper_quartile", sourceFile)};
        const auto repetitions = row.find("repetitions");
        if (repetitions != row.end() && repetitions->is_number_integer())
            run.repetitions = std::max(run.repetitions, repetitions->get<int>());
    }
    if (run.rows.empty())
        throw ImportError(sourceFile, 0, "a real-data file without a median row");
    return import;
}

} // namespace results
