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

} // namespace

RunIdentity::RunIdentity(const StoredRun& header)
{
    const report::MachineDescription& machine = header.machine;
    for (const std::string* text : {&machine.machineTag, &machine.processor, &machine.operatingSystem,
                                    &machine.programVersion, &machine.compiler, &machine.compilerSettings,
                                    &header.date, &header.time})
        hash_.Add(*text);
    hash_.Add(KindText(header.kind));
}

void RunIdentity::Add(const RunLine& line)
{
    ++lines_;
    hash_.Add(line.entry);
    hash_.Add(line.digit);
    hash_.Add(OutcomeText(line.outcome));
    if (line.outcome == LineOutcome::Result) {
        for (const std::int32_t value : line.weighted)
            hash_.Add(value);
        hash_.Add(line.total);
    }
}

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

bool RunStore::Store(const StoredRun& run)
{
    RunIdentity identity(run);
    for (const RunLine& line : run.lines)
        identity.Add(line);
    if (!Begin(run, identity))
        return false;
    for (const RunLine& line : run.lines)
        Add(line);
    return true;
}

bool RunStore::Begin(const StoredRun& run, const RunIdentity& identity)
{
    insertRun_.Bind(1, identity.Hash())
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
        .Bind(13, identity.LineCount());
    insertRun_.Run();
    if (database_.Changes() == 0)
        return false;
    runId_ = database_.LastInsertId();
    position_ = 0;
    return true;
}

void RunStore::Add(const RunLine& line)
{
    const bool result = line.outcome == LineOutcome::Result;
    const auto figure = [&](std::int32_t value) { return result ? std::optional<std::int64_t>(value) : std::nullopt; };
    insertLine_.Bind(1, runId_)
        .Bind(2, ++position_)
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

} // namespace results
