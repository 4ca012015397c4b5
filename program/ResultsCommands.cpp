/*
 * Imports change the database first, and the reports then read it afresh, so a ranking takes in
 * what the same command line has just imported. The ranking, the site and the winners table are
 * all drawn from one Rankings value, computed once. Only the ranking text goes to out, while
 * progress lines and errors go to err, so out can be redirected on its own. The status starts at 0
 * and can only turn to 1.
 */
#include "program/ResultsCommands.h"

#include "candidates/FieldTable.h"
#include "frontends/console/TerminalText.h"
#include "report/CountedText.h"
#include "report/WinnersTableText.h"
#include "results/Import.h"
#include "results/RankingReport.h"
#include "results/RealDataStore.h"
#include "results/Schema.h"
#include "results/SiteWriter.h"
#include "results/StoredRuns.h"
#include "results/Winners.h"

#include <algorithm>
#include <ostream>
#include <string_view>

namespace program {
namespace {

constexpr int kErrorStatus = 1;

std::string RankingOutput(RankingFormat format, const results::Rankings& rankings)
{
    switch (format) {
    case RankingFormat::Csv:
        return results::RankingCsv(rankings);
    case RankingFormat::Json:
        return results::RankingJson(rankings);
    case RankingFormat::Text:
        // Text leaves the switch for the return below it, which also gives the function a result
        // on every path.
        break;
    }
    return results::RankingText(rankings);
}

// The library carries the field's routines, and no guest.
bool CarriedByTheLibrary(std::string_view displayName)
{
    // displayName is a string_view, so the test compares the characters of the names and not their
    // addresses. RunResultsCommands hands this function to TagWinners as its test of a routine's
    // name.
    const auto copies = candidates::FieldCopies();
    return std::any_of(copies.begin(), copies.end(),
                       [&](const candidates::FieldCopy& copy) { return displayName == copy.displayName; });
}

} // namespace

int RunResultsCommands(const ResultsCommands& commands, const std::string& databaseFile, std::ostream& out,
                       std::ostream& err)
{
    int status = 0;
    try {
        if (!commands.imports.empty()) {
            // Opened at the first call of the database lambda and reused by later calls, so an
            // import that never asks for the database does not open it for writing. The handle is
            // released at the end of this block, before the same file is opened for reading.
            std::unique_ptr<results::Database> store;
            const auto database = [&]() -> results::Database& {
                if (!store)
                    store = results::OpenForWriting(databaseFile);
                return *store;
            };
            const auto say = [&](const std::string& line) { err << console::TerminalText(line) << '\n'; };
            // A false result only marks the status: the reports below still run, and the final
            // return still gives 1 when they succeed.
            if (!results::ImportPaths(database, commands.imports, commands.machineTag, say))
                status = kErrorStatus;
        }
        if (!commands.ranking && commands.publishFolder.empty() && commands.winnersTableFile.empty())
            return status;
        const std::unique_ptr<results::Database> database = results::OpenForReading(databaseFile);
        const std::vector<results::TagRuns> tagRuns = results::ReadTagRuns(*database);
        const std::vector<results::StoredRealDataRun> realDataRuns = results::ReadRealDataRuns(*database);
        const std::vector<results::TagRealData> realData = results::TagRealDataOf(realDataRuns);
        // Runs of either kind are enough to go on. With neither, the throw reaches the catch below
        // and ends in an error line and status 1 before any report is written.
        if (tagRuns.empty() && realData.empty())
            throw results::DatabaseError("The database " + databaseFile +
                                         " holds no runs: import results first (--import)");
        const results::Rankings rankings = results::ComputeRankings(tagRuns, realData);
        if (commands.ranking) {
            out << RankingOutput(*commands.ranking, rankings);
            // Flushing brings a failed write to light here, while it can still change the status.
            // On failure the site and the winners table are not written.
            out.flush();
            if (!out) {
                err << "Error: standard output refused the ranking\n";
                return kErrorStatus;
            }
        }
        if (!commands.publishFolder.empty()) {
            const std::size_t pages =
                results::WriteSite(commands.publishFolder, rankings, results::ReadTagMachines(*database), realDataRuns);
            err << "Wrote " << console::TerminalText(commands.publishFolder) << " (" << report::Counted(pages, "page")
                << ")\n";
        }
        if (!commands.winnersTableFile.empty()) {
            std::vector<library::Winner> winners;
            std::string views;
            // A tag the table cannot hold is reported and skipped without changing the status.
            // With three winners, one of them skipped, the file gets two and the closing line
            // counts 2.
            for (const results::TagWinner& ranked : results::TagWinners(rankings, CarriedByTheLibrary)) {
                const library::Winner& winner = ranked.winner;
                if (!report::TableHoldsTag(winner.tag)) {
                    err << "Left out of the winners table: the tag " << console::TerminalText(winner.tag)
                        << " (a row holds printable ASCII but \" \\ [ ] ;, not starting with # or a blank)\n";
                    continue;
                }
                winners.push_back(winner);
                views.append("  ").append(winner.tag).append(": ").append(winner.routine);
                views += ranked.realData ? " from the real-data ranking\n" : " from the Benchmark All ranking\n";
            }
            // The lines gathered in views are shown only after the save has returned, so they
            // describe a table that was written.
            report::SaveWinnersTable(commands.winnersTableFile, winners);
            err << "Wrote " << console::TerminalText(commands.winnersTableFile) << " ("
                << report::Counted(winners.size(), "machine tag") << ")\n"
                << views;
        }
    } catch (const std::exception& error) {
        err << "Error: " << console::TerminalText(error.what()) << '\n';
        return kErrorStatus;
    }
    return status;
}

} // namespace program
