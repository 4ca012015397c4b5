/*
 * Keeps real-data runs in two SQLite tables, the run's description in data_runs and one row per
 * routine and workload in data_figures, and rebuilds runs from them. Times are stored as whole
 * picoseconds and come back as nanoseconds. A content hash identifies a run, and when its insert
 * changes nothing no figures are written. Reading back and grouping by tag both rely on the
 * query's sort order, because they compare each item only with the one before it.
 */
#include "results/RealDataStore.h"

#include "results/ContentHash.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace results {
namespace {

// Rounds to the nearest picosecond: 12.3456 ns becomes 12346 and reads back as 12.346 ns. The
// value must be finite and fit 64 bits once multiplied.
std::int64_t Picoseconds(double nanoseconds)
{
    return std::llround(nanoseconds * 1000);
}

// The fields and their order make up the identity of stored runs: after a change here, a run
// already in the database would hash differently and no longer be recognised. Quartiles and
// compiler do not count, so runs that differ only there are the same run; outside rows do count,
// although their figures are not stored.
std::int64_t HashOf(const RealDataOrigin& origin, const report::RealDataRun& run)
{
    ContentHash hash;
    const report::MachineDescription& machine = origin.machine;
    for (const std::string* text :
         {&machine.machineTag, &machine.processor, &machine.operatingSystem, &machine.programVersion, &origin.date})
        hash.Add(*text);
    hash.Add(std::int64_t{run.repetitions});
    for (const report::RealDataRow& row : run.rows)
        for (std::size_t column = 0; column < row.cells.size() && column < run.workloads.size(); ++column) {
            // Both names go in with each median, so the same number under another routine or
            // workload changes the hash.
            hash.Add(row.displayName);
            hash.Add(run.workloads[column].name);
            hash.Add(Picoseconds(row.cells[column].median));
        }
    return hash.Value();
}

} // namespace

bool StoreRealDataRun(Database& database, const RealDataOrigin& origin, const report::RealDataRun& run)
{
    // The commit also follows a false result, when no row was added.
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
        .Bind(2, origin.machine.machineTag)
        .Bind(3, origin.machine.processor)
        .Bind(4, origin.machine.operatingSystem)
        .Bind(5, origin.machine.programVersion)
        .Bind(6, origin.date)
        .Bind(7, std::int64_t{run.repetitions});
    insertRun.Run();
    // Must be asked straight after the insert, before another statement changes the count. It also
    // guards the next line: an ignored insert leaves the last id at that of some earlier row.
    if (database.Changes() == 0)
        return false;
    // Taken before the figures go in, as their inserts move the last id on.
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

std::vector<StoredRealDataRun> ReadRealDataRuns(const Database& database)
{
    std::vector<StoredRealDataRun> runs;
    // A database of the first schema, opened for reading only, has no real-data tables.
    Statement tables = database.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'data_runs'");
    if (!tables.Step())
        return runs;
    // The order is essential: the loop below sees a new run or entry only as a change from the
    // previous row. The inner join leaves out a run that has no figures, such as one whose rows
    // were all outside.
    Statement select = database.Prepare(
        "SELECT data_runs.id, data_runs.machine_tag, data_runs.processor, data_runs.operating_system, "
        "data_runs.program_version, data_runs.run_date, data_runs.repetitions, data_figures.entry, "
        "data_figures.workload, data_figures.median_ps, data_figures.lower_ps, data_figures.upper_ps "
        "FROM data_runs JOIN data_figures ON data_figures.run_id = data_runs.id "
        "ORDER BY data_runs.machine_tag, data_runs.id, data_figures.entry, data_figures.workload");
    // Differs from the ids SQLite assigns, which start at 1, so the first row opens a run.
    std::int64_t lastRun = -1;
    // Each run's rows hold their cells in the order of workload names met.
    std::vector<std::vector<std::pair<std::string, report::RealDataCell>>> rowCells;
    // Completes the last run in the list, so it has to be called before the next one is pushed and
    // once more after the loop. The first call finds no run and does nothing. rowCells runs
    // parallel to that run's rows.
    const auto finishRun = [&] {
        if (runs.empty())
            return;
        report::RealDataRun& run = runs.back().run;
        std::vector<std::string> workloads;
        for (const auto& cells : rowCells)
            for (const auto& [workload, cell] : cells)
                if (std::find(workloads.begin(), workloads.end(), workload) == workloads.end())
                    workloads.push_back(workload);
        // Names are collected over all rows, since the first may lack some, and sorted to match
        // the order of the cells. With workloads A, B and C, a row that holds A and C keeps only
        // A: its second cell does not match B and the copying stops there.
        std::sort(workloads.begin(), workloads.end());
        for (const std::string& workload : workloads)
            run.workloads.push_back({workload, "", false, 0, 0});
        // A row lacking a workload keeps its cells up to it, as the run's table shows a row of fewer cells.
        for (std::size_t row = 0; row < run.rows.size(); ++row)
            for (std::size_t column = 0;
                 column < workloads.size() && column < rowCells[row].size() && rowCells[row][column].first == workloads[column];
                 ++column)
                run.rows[row].cells.push_back(rowCells[row][column].second);
        rowCells.clear();
    };
    while (select.Step()) {
        if (select.Integer(0) != lastRun) {
            finishRun();
            lastRun = select.Integer(0);
            StoredRealDataRun stored;
            report::MachineDescription& machine = stored.origin.machine;
            machine.machineTag = select.Text(1);
            machine.processor = select.Text(2);
            machine.operatingSystem = select.Text(3);
            machine.programVersion = select.Text(4);
            stored.origin.date = select.Text(5);
            stored.run.repetitions = static_cast<int>(select.Integer(6));
            runs.push_back(std::move(stored));
        }
        report::RealDataRun& run = runs.back().run;
        const std::string_view entry = select.Text(7);
        // A new run has no rows yet, so an entry that also ended the previous run still gets a row
        // of its own. The name is copied because SQLite's column text lasts only until the next
        // step.
        if (run.rows.empty() || run.rows.back().displayName != entry) {
            run.rows.push_back({std::string(entry), '0', false, {}});
            rowCells.emplace_back();
        }
        const auto nanoseconds = [&select](int column) { return static_cast<double>(select.Integer(column)) / 1000; };
        // The cell takes lower quartile, median, upper quartile, while the query returns the
        // median first; hence columns 10, 9, 11.
        rowCells.back().emplace_back(std::string(select.Text(8)),
                                     report::RealDataCell{{}, nanoseconds(10), nanoseconds(9), nanoseconds(11)});
    }
    finishRun();
    return runs;
}

std::vector<TagRealData> TagRealDataOf(const std::vector<StoredRealDataRun>& runs)
{
    std::vector<TagRealData> tags;
    for (const StoredRealDataRun& stored : runs) {
        // Only the latest tag is compared, so runs of one tag must stand together, as
        // ReadRealDataRuns returns them; a tag that came back later would open a second group.
        if (tags.empty() || tags.back().tag != stored.origin.machine.machineTag)
            tags.push_back({stored.origin.machine.machineTag, {}});
        // Added even when the run has no cells, so it still counts as a run of its tag.
        std::vector<RealDataFigure>& figures = tags.back().runs.emplace_back();
        for (const report::RealDataRow& row : stored.run.rows)
            for (std::size_t column = 0; column < row.cells.size(); ++column)
                figures.push_back({row.displayName, stored.run.workloads[column].name, row.cells[column].median});
    }
    return tags;
}

} // namespace results
