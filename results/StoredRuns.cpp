#include "results/StoredRuns.h"

namespace results {

std::vector<TagRuns> ReadTagRuns(const Database& database)
{
    // A database of an earlier schema, opened for reading only, marks no
    // guests: its lines read as a migration leaves them.
    Statement column = database.Prepare("SELECT 1 FROM pragma_table_info('lines') WHERE name = 'guest'");
    const std::string guest = column.Step() ? "lines.guest" : "0";
    Statement select = database.Prepare(
        "SELECT runs.machine_tag, runs.id, runs.kind, lines.entry, lines.outcome, lines.total, " + guest +
        " FROM runs JOIN lines ON lines.run_id = runs.id "
        "WHERE lines.outcome != 'failure' ORDER BY runs.machine_tag, runs.id, lines.position");
    std::vector<TagRuns> tags;
    std::int64_t lastRun = -1;
    while (select.Step()) {
        const std::string_view tag = select.Text(0);
        if (tags.empty() || tags.back().tag != tag)
            tags.push_back(TagRuns{std::string(tag), {}, {}, 0});
        TagRuns& runs = tags.back();
        const std::int64_t run = select.Integer(1);
        const bool benchmark = select.Text(2) == "benchmark";
        if (run != lastRun) {
            lastRun = run;
            if (benchmark)
                runs.benchmarkRuns.emplace_back();
            else
                ++runs.validationRuns;
        }
        const std::string_view outcome = select.Text(4);
        if (benchmark && outcome == "result")
            runs.benchmarkRuns.back().push_back(
                {std::string(select.Text(3)), static_cast<std::int32_t>(select.Integer(5)), select.Integer(6) != 0});
        else if (!benchmark && outcome != "result")
            runs.verdicts.push_back({std::string(select.Text(3)), outcome == "passed", select.Integer(6) != 0});
    }
    return tags;
}

std::vector<TagMachine> ReadTagMachines(const Database& database)
{
    Statement select = database.Prepare("SELECT machine_tag, processor, operating_system, COUNT(*) FROM runs "
                                        "GROUP BY machine_tag, processor, operating_system ORDER BY 1, 2, 3");
    std::vector<TagMachine> machines;
    while (select.Step())
        machines.push_back({std::string(select.Text(0)), std::string(select.Text(1)), std::string(select.Text(2)),
                            static_cast<std::size_t>(select.Integer(3))});
    return machines;
}

} // namespace results
