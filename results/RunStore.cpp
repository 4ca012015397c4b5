#include "results/RunStore.h"

#include "candidates/EntryAlgorithm.h"
#include "results/ContentHash.h"

namespace results {
namespace {

const char* KindText(report::RunKind kind)
{
    return kind == report::RunKind::Validation ? "validation" : "benchmark";
}

const char* OutcomeText(LineOutcome outcome)
{
    switch (outcome) {
    case LineOutcome::Passed:
        return "passed";
    case LineOutcome::Failed:
        return "failed";
    case LineOutcome::Result:
        return "result";
    case LineOutcome::BenchmarkFailure:
        return "failure";
    }
    return "failure";
}

std::int64_t HashOf(const RunRecord& run)
{
    ContentHash hash;
    const report::MachineDescription& machine = run.machine;
    for (const std::string* text : {&machine.machineTag, &machine.processor, &machine.operatingSystem,
                                    &machine.programVersion, &machine.compiler, &machine.compilerSettings, &run.date,
                                    &run.time})
        hash.Add(*text);
    hash.Add(KindText(run.kind));
    for (const RunLine& line : run.lines) {
        hash.Add(line.entry);
        hash.Add(line.digit);
        hash.Add(OutcomeText(line.outcome));
        if (line.outcome == LineOutcome::Result) {
            for (const std::int32_t value : line.weighted)
                hash.Add(value);
            hash.Add(line.total);
        }
    }
    return hash.Value();
}

} // namespace

RunStore::RunStore(Database& database)
    : insertRun_(database.Prepare(
          "INSERT OR IGNORE INTO runs (content_hash, machine_tag, processor, operating_system, program_version, "
          "compiler, compiler_settings, run_date, run_time, kind, source_file, source_position, line_count) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)")),
      insertLine_(database.Prepare(
          "INSERT INTO lines (run_id, position, entry, digit, outcome, weighted_mixed, weighted_prefix, "
          "weighted_names, total, guest) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")),
      database_(database)
{
}

bool RunStore::Store(const RunRecord& run)
{
    insertRun_.Bind(1, HashOf(run))
        .Bind(2, run.machine.machineTag)
        .Bind(3, run.machine.processor)
        .Bind(4, run.machine.operatingSystem)
        .Bind(5, run.machine.programVersion)
        .Bind(6, run.machine.compiler)
        .Bind(7, run.machine.compilerSettings)
        .Bind(8, run.date)
        .Bind(9, run.time)
        .Bind(10, std::string_view(KindText(run.kind)))
        .Bind(11, run.sourceFile)
        .Bind(12, run.sourcePosition)
        .Bind(13, static_cast<std::int64_t>(run.lines.size()));
    insertRun_.Run();
    if (database_.Changes() == 0)
        return false;
    const std::int64_t runId = database_.LastInsertId();
    std::int64_t position = 0;
    for (const RunLine& line : run.lines) {
        const bool result = line.outcome == LineOutcome::Result;
        const auto figure = [&](std::int32_t value) {
            return result ? std::optional<std::int64_t>(value) : std::nullopt;
        };
        insertLine_.Bind(1, runId)
            .Bind(2, ++position)
            .Bind(3, line.entry)
            .Bind(4, line.digit)
            .Bind(5, std::string_view(OutcomeText(line.outcome)))
            .Bind(6, figure(line.weighted[0]))
            .Bind(7, figure(line.weighted[1]))
            .Bind(8, figure(line.weighted[2]))
            .Bind(9, figure(line.total))
            // Guests named like the field are refused at load: a name outside it was a guest's.
            .Bind(10, std::int64_t{!candidates::IsFieldEntryName(line.entry)});
        insertLine_.Run();
    }
    return true;
}

} // namespace results
