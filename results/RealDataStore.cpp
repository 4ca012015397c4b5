#include "results/RealDataStore.h"

#include "results/ContentHash.h"

#include <cmath>

namespace results {
namespace {

std::int64_t Picoseconds(double nanoseconds)
{
    return std::llround(nanoseconds * 1000);
}

std::int64_t HashOf(const RealDataOrigin& origin, const report::RealDataRun& run)
{
    ContentHash hash;
    for (const std::string* text :
         {&origin.machineTag, &origin.processor, &origin.operatingSystem, &origin.programVersion, &origin.date})
        hash.Add(*text);
    hash.Add(std::int64_t{run.repetitions});
    for (const report::RealDataRow& row : run.rows)
        for (std::size_t column = 0; column < row.cells.size() && column < run.workloads.size(); ++column) {
            hash.Add(row.displayName);
            hash.Add(run.workloads[column].name);
            hash.Add(Picoseconds(row.cells[column].median));
        }
    return hash.Value();
}

} // namespace

bool StoreRealDataRun(Database& database, const RealDataOrigin& origin, const report::RealDataRun& run)
{
    Transaction transaction(database);
    const bool stored = StoreRealDataRunInTransaction(database, origin, run);
    transaction.Commit();
    return stored;
}

bool StoreRealDataRunInTransaction(Database& database, const RealDataOrigin& origin, const report::RealDataRun& run)
{
    Statement insertRun = database.Prepare(
        "INSERT OR IGNORE INTO data_runs (content_hash, machine_tag, processor, operating_system, program_version, "
        "run_date, repetitions) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insertRun.Bind(1, HashOf(origin, run))
        .Bind(2, origin.machineTag)
        .Bind(3, origin.processor)
        .Bind(4, origin.operatingSystem)
        .Bind(5, origin.programVersion)
        .Bind(6, origin.date)
        .Bind(7, std::int64_t{run.repetitions});
    insertRun.Run();
    if (database.Changes() == 0)
        return false;
    const std::int64_t runId = database.LastInsertId();
    Statement insertFigure = database.Prepare(
        "INSERT OR IGNORE INTO data_figures (run_id, entry, workload, median_ps, lower_ps, upper_ps) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const report::RealDataRow& row : run.rows) {
        if (row.outside)
            continue;
        for (std::size_t column = 0; column < row.cells.size() && column < run.workloads.size(); ++column) {
            const report::RealDataCell& cell = row.cells[column];
            insertFigure.Bind(1, runId)
                .Bind(2, row.displayName)
                .Bind(3, run.workloads[column].name)
                .Bind(4, Picoseconds(cell.median))
                .Bind(5, Picoseconds(cell.lower))
                .Bind(6, Picoseconds(cell.upper));
            insertFigure.Run();
        }
    }
    return true;
}

std::vector<TagRealData> ReadTagRealData(const Database& database)
{
    std::vector<TagRealData> tags;
    // A database of the first schema, opened for reading only, has no real-data tables.
    Statement tables = database.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'data_runs'");
    if (!tables.Step())
        return tags;
    Statement select = database.Prepare(
        "SELECT data_runs.machine_tag, data_runs.id, data_figures.entry, data_figures.workload, data_figures.median_ps "
        "FROM data_runs JOIN data_figures ON data_figures.run_id = data_runs.id "
        "ORDER BY data_runs.machine_tag, data_runs.id");
    std::int64_t lastRun = -1;
    while (select.Step()) {
        const std::string_view tag = select.Text(0);
        if (tags.empty() || tags.back().tag != tag)
            tags.push_back({std::string(tag), {}});
        const std::int64_t run = select.Integer(1);
        if (run != lastRun) {
            lastRun = run;
            tags.back().runs.emplace_back();
        }
        tags.back().runs.back().push_back(
            {std::string(select.Text(2)), std::string(select.Text(3)), static_cast<double>(select.Integer(4)) / 1000});
    }
    return tags;
}

} // namespace results
