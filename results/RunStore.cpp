#include "results/RunStore.h"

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
    for (const std::string* text : {&run.machineTag, &run.processor, &run.operatingSystem, &run.programVersion,
                                    &run.compiler, &run.compilerSettings, &run.date, &run.time})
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
          "weighted_names, total) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")),
      database_(database)
{
}

bool RunStore::Store(const RunRecord& run)
{
    insertRun_.Bind(1, HashOf(run))
        .Bind(2, run.machineTag)
        .Bind(3, run.processor)
        .Bind(4, run.operatingSystem)
        .Bind(5, run.programVersion)
        .Bind(6, run.compiler)
        .Bind(7, run.compilerSettings)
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
            .Bind(9, figure(line.total));
        insertLine_.Run();
    }
    return true;
}

} // namespace results
