/*
 * Derives two hashes from a run's header and lines and uses them to decide whether the run still
 * has to go into the runs and lines tables. A RunIdentity takes the header first and then the
 * lines, and its values are complete only after the last line, so Begin needs an identity that was
 * fed in full. Begin looks for the run in its other form, then inserts its row and keeps the row
 * id and a position counter for the Add calls that follow. The words for kinds and outcomes are
 * both stored and hashed, so rewording one changes the hashes of runs already in a database.
 */
#include "results/RunStore.h"

#include "candidates/EntryAlgorithm.h"
#include "results/ContentHash.h"
#include "results/RunDates.h"

#include <utility>
#include <vector>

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

// Inverts OutcomeText by trying it on each outcome, so the words stand in one place. An outcome
// missing from this list would read back as BenchmarkFailure, as any unknown text does.
LineOutcome OutcomeOf(std::string_view text)
{
    for (const LineOutcome outcome :
         {LineOutcome::Passed, LineOutcome::Failed, LineOutcome::Result, LineOutcome::BenchmarkFailure})
        if (text == OutcomeText(outcome))
            return outcome;
    return LineOutcome::BenchmarkFailure;
}

// Spreads a line's hash over all 64 bits before it joins the sum
// (SplitMix64's finaliser), so that sums of different lines rarely meet.
std::uint64_t Mixed(std::int64_t hash)
{
    // Unsigned, so that the multiplications wrap and the right shifts bring in zeros. A hash of 0
    // stays 0 and adds nothing to the sum, but the line count in MatchHash still tells that the
    // line was there.
    std::uint64_t bits = static_cast<std::uint64_t>(hash);
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ULL;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBULL;
    return bits ^ (bits >> 31);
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
    // The compiler, date and time are left out, since the two forms of a run may state them
    // differently. StoreMatchHashes feeds the same fields from the table, so a field added here
    // has to be read there too.
    for (const std::string* text : {&machine.machineTag, &machine.processor, &machine.operatingSystem,
                                    &machine.programVersion, &machine.compilerSettings})
        matchHeader_.Add(*text);
    matchHeader_.Add(KindText(header.kind));
}

// Feeds the line to the running hash and to a fresh one of its own, whose mixed value joins the
// sum. Two equal lines count twice in a sum, where an exclusive or would cancel them. Figures are
// hashed for results alone, because other outcomes are stored with NULL figures and could not be
// hashed the same way when read back.
void RunIdentity::Add(const RunLine& line)
{
    ++lines_;
    ContentHash own;
    for (ContentHash* hash : {&hash_, &own}) {
        hash->Add(line.entry);
        hash->Add(line.digit);
        hash->Add(OutcomeText(line.outcome));
        if (line.outcome == LineOutcome::Result) {
            for (const std::int32_t value : line.weighted)
                hash->Add(value);
            hash->Add(line.total);
        }
    }
    matchLines_ += Mixed(own.Value());
}

// Works on a copy of the header's hash, so it can be called repeatedly, as Begin and
// StoredInOtherForm do for one run.
std::int64_t RunIdentity::MatchHash() const
{
    ContentHash hash = matchHeader_;
    hash.Add(static_cast<std::int64_t>(matchLines_));
    hash.Add(lines_);
    return hash.Value();
}

// Walks runs and lines side by side, both ordered by run id, so one pass over each table is
// enough. With runs 1 and 3 stored and lines of 1, 2 and 3, the lines of 2 are skipped once run 3
// is reached. A run without lines gets the hash of its header and a count of 0.
void StoreMatchHashes(Database& database)
{
    Statement runs = database.Prepare("SELECT id, machine_tag, processor, operating_system, program_version, "
                                      "compiler_settings, kind FROM runs ORDER BY id");
    Statement lines = database.Prepare("SELECT run_id, entry, digit, outcome, weighted_mixed, weighted_prefix, "
                                       "weighted_names, total FROM lines ORDER BY run_id, position");
    // The hashes are collected first, so that no row of runs is updated while the SELECT still
    // walks that table.
    std::vector<std::pair<std::int64_t, std::int64_t>> hashes; // run id, MatchHash
    bool line = lines.Step();
    while (runs.Step()) {
        const std::int64_t id = runs.Integer(0);
        StoredRun header;
        header.machine.machineTag = runs.Text(1);
        header.machine.processor = runs.Text(2);
        header.machine.operatingSystem = runs.Text(3);
        header.machine.programVersion = runs.Text(4);
        header.machine.compilerSettings = runs.Text(5);
        header.kind = runs.Text(6) == KindText(report::RunKind::Validation) ? report::RunKind::Validation
                                                                            : report::RunKind::Benchmark;
        // The header lacks the compiler, date and time here, so only MatchHash of this identity is
        // meaningful, not Hash.
        RunIdentity identity(header);
        // Lines of runs no longer stored are passed over.
        for (; line && lines.Integer(0) <= id; line = lines.Step()) {
            if (lines.Integer(0) < id)
                continue;
            RunLine stored{std::string(lines.Text(1)), std::string(lines.Text(2)), OutcomeOf(lines.Text(3))};
            if (stored.outcome == LineOutcome::Result) {
                // The weighted figures are columns 4 to 6 and the total is column 7, which fits
                // exactly three workloads. Add binds three as well.
                for (std::size_t figure = 0; figure < report::kWorkloadCount; ++figure)
                    stored.weighted[figure] = static_cast<std::int32_t>(lines.Integer(4 + static_cast<int>(figure)));
                stored.total = static_cast<std::int32_t>(lines.Integer(7));
            }
            identity.Add(stored);
        }
        hashes.emplace_back(id, identity.MatchHash());
    }
    Statement update = database.Prepare("UPDATE runs SET match_hash = ?1 WHERE id = ?2");
    for (const auto& [id, hash] : hashes) {
        update.Bind(1, hash).Bind(2, id);
        update.Run();
    }
}

// The statements name match_hash and guest, so the database must already have the current schema
// when they are prepared. OR IGNORE turns a content_hash that is already stored into an insert
// that changes nothing, which Begin then detects.
RunStore::RunStore(Database& database)
    : insertRun_(database.Prepare(
          "INSERT OR IGNORE INTO runs (content_hash, machine_tag, processor, operating_system, program_version, "
          "compiler, compiler_settings, run_date, run_time, kind, source_file, source_position, line_count, "
          "match_hash) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)")),
      insertLine_(database.Prepare(
          "INSERT INTO lines (run_id, position, entry, digit, outcome, weighted_mixed, weighted_prefix, "
          "weighted_names, total, guest) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")),
      sameMatch_(database.Prepare(
          "SELECT id, run_date, run_time, compiler FROM runs WHERE match_hash = ?1 AND content_hash != ?2")),
      fillCompiler_(database.Prepare("UPDATE runs SET compiler = ?1 WHERE id = ?2 AND compiler = ''")),
      database_(database)
{
}

// Goes over the lines twice: the identity must be known before the run's row is written, and the
// row must exist before its lines get its id.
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

// Equal match hashes alone are not enough: two runs on one machine with the same figures but on
// different days share one, and only the dates tell them apart.
bool RunStore::StoredInOtherForm(const StoredRun& run, const RunIdentity& identity)
{
    sameMatch_.Bind(1, identity.MatchHash()).Bind(2, identity.Hash());
    std::optional<std::int64_t> found;
    bool compilerMissing = false;
    while (!found && sameMatch_.Step())
        if (DatedAsOneRun(sameMatch_.Text(1), sameMatch_.Text(2), run.date, run.time)) {
            found = sameMatch_.Integer(0);
            // Read while the row is current, since the reset below ends access to its columns.
            compilerMissing = sameMatch_.Text(3).empty();
        }
    // The loop may stop on a found row with the SELECT still active; resetting it ends that read
    // before the UPDATE and frees the statement for the next run.
    sameMatch_.Reset();
    // The row's content_hash is left as it was, taken without a compiler, so the same result file
    // read again still meets its own hash.
    if (found && compilerMissing && !run.machine.compiler.empty()) {
        fillCompiler_.Bind(1, run.machine.compiler).Bind(2, *found);
        fillCompiler_.Run();
    }
    return found.has_value();
}

bool RunStore::Begin(const StoredRun& run, const RunIdentity& identity)
{
    // This comes before the insert because the other form has a different content hash, which the
    // UNIQUE constraint would let through.
    if (StoredInOtherForm(run, identity))
        return false;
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
        .Bind(13, identity.LineCount())
        .Bind(14, identity.MatchHash());
    insertRun_.Run();
    if (database_.Changes() == 0)
        return false;
    // Set only after a real insert. After a false return the id and position are still those of an
    // earlier run, so Add may follow only a Begin that returned true.
    runId_ = database_.LastInsertId();
    position_ = 0;
    return true;
}

void RunStore::Add(const RunLine& line)
{
    const bool result = line.outcome == LineOutcome::Result;
    // Turns a figure into NULL unless the line is a result, so a passed or failed line does not
    // show zeros as if they were measured.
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
