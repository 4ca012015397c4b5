/*
 * Reads stored runs back, as input for the rankings and as a list of the machines behind each tag.
 * The first reader makes one pass over joined rows and depends on their sort order to see where a
 * tag or run begins. The second merges grouped counts whose processor texts differ only in the
 * measured clock rate.
 */
#include "results/StoredRuns.h"

#include <algorithm>

namespace results {

std::vector<TagRuns> ReadTagRuns(const Database& database)
{
    // A database of an earlier schema, opened for reading only, marks no
    // guests: its lines read as a migration leaves them.
    Statement column = database.Prepare("SELECT 1 FROM pragma_table_info('lines') WHERE name = 'guest'");
    // The constant stands in the column's place, so the select list has the same ten columns
    // either way. Only these two fixed texts are ever joined into the statement.
    const std::string guest = column.Step() ? "lines.guest" : "0";
    // A run whose lines are all failures, or that has none, yields no row here and is therefore
    // not counted.
    Statement select = database.Prepare(
        "SELECT runs.machine_tag, runs.id, runs.kind, lines.entry, lines.outcome, lines.total, lines.weighted_mixed, "
        "lines.weighted_prefix, lines.weighted_names, " + guest +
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
        // A run has one tag, so a new tag also brings a new run id. That opens an entry in the new
        // tag's list before benchmarkRuns.back() is used below.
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
                {std::string(select.Text(3)), static_cast<std::int32_t>(select.Integer(5)),
                 {static_cast<std::int32_t>(select.Integer(6)), static_cast<std::int32_t>(select.Integer(7)),
                  static_cast<std::int32_t>(select.Integer(8))},
                 select.Integer(9) != 0});
        else if (!benchmark && outcome != "result")
            runs.verdicts.push_back({std::string(select.Text(3)), outcome == "passed", select.Integer(9) != 0});
    }
    return tags;
}

std::string ProcessorName(std::string_view processor)
{
    const std::size_t comma = processor.rfind(", ");
    if (comma != std::string_view::npos && processor.ends_with(" MHz")) {
        // The 6 is the ", " and the " MHz": "X, 2994.4 MHz" has 13 characters and its comma at 1,
        // so 6 remain, "2994.4". For "X, MHz" the length wraps to a huge value, the rate reads
        // "MHz", and the digit test keeps the text whole.
        const std::string_view rate = processor.substr(comma + 2, processor.size() - comma - 6);
        if (!rate.empty() && rate.find_first_not_of("0123456789.") == std::string_view::npos)
            return std::string(processor.substr(0, comma));
    }
    return std::string(processor);
}

std::vector<TagMachine> ReadTagMachines(const Database& database)
{
    // The join finds one row per run, the tag's run with the highest id, so COUNT(*) still counts
    // runs and the last columns are equal throughout a tag.
    Statement select = database.Prepare(
        "SELECT runs.machine_tag, runs.processor, runs.operating_system, runs.kind, COUNT(*), last.run_date, "
        "last.run_time, last.program_version FROM runs JOIN runs AS last ON last.id = "
        "(SELECT MAX(id) FROM runs AS tagged WHERE tagged.machine_tag = runs.machine_tag) "
        "GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3");
    std::vector<TagMachine> machines;
    while (select.Step()) {
        const std::string tag(select.Text(0));
        const std::string processor = ProcessorName(select.Text(1));
        const std::string system(select.Text(2));
        // Groups that differ in kind, or in clock rate before it was cut off, meet in one entry
        // here.
        auto machine = std::find_if(machines.begin(), machines.end(), [&](const TagMachine& known) {
            return known.tag == tag && known.processor == processor && known.operatingSystem == system;
        });
        if (machine == machines.end()) {
            std::string date(select.Text(5));
            if (!select.Text(6).empty())
                date.append(" ").append(select.Text(6));
            machines.push_back({tag, processor, system, 0, 0, date, std::string(select.Text(7))});
            // Taken anew because push_back may have moved the elements.
            machine = machines.end() - 1;
        }
        (select.Text(3) == "benchmark" ? machine->benchmarkRuns : machine->validationRuns) +=
            static_cast<std::size_t>(select.Integer(4));
    }
    return machines;
}

} // namespace results
