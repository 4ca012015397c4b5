#include "program/ResultsCommands.h"

#include "report/CountedText.h"
#include "report/WinnersTable.h"
#include "results/Import.h"
#include "results/RankingReport.h"
#include "results/RealDataStore.h"
#include "results/Schema.h"
#include "results/SiteWriter.h"
#include "results/StoredRuns.h"
#include "results/Winners.h"

#include <ostream>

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
        break;
    }
    return results::RankingText(rankings);
}

} // namespace

int RunResultsCommands(const ResultsCommands& commands, const std::string& databaseFile, std::ostream& out,
                       std::ostream& err)
{
    int status = 0;
    try {
        if (!commands.imports.empty()) {
            const std::unique_ptr<results::Database> database = results::OpenForWriting(databaseFile);
            if (!results::ImportPaths(*database, commands.imports, commands.machineTag, err))
                status = kErrorStatus;
        }
        if (!commands.ranking && commands.publishFolder.empty() && commands.winnersTableFile.empty())
            return status;
        const std::unique_ptr<results::Database> database = results::OpenForReading(databaseFile);
        const results::Rankings rankings =
            results::ComputeRankings(results::ReadTagRuns(*database), results::ReadTagRealData(*database));
        if (commands.ranking) {
            out << RankingOutput(*commands.ranking, rankings);
            out.flush();
            if (!out) {
                err << "Error: standard output refused the ranking\n";
                return kErrorStatus;
            }
        }
        if (!commands.publishFolder.empty()) {
            const std::size_t pages =
                results::WriteSite(commands.publishFolder, rankings, results::ReadTagMachines(*database));
            err << "Wrote " << commands.publishFolder << " (" << report::Counted(pages, "page") << ")\n";
        }
        if (!commands.winnersTableFile.empty()) {
            std::vector<report::Winner> winners;
            std::string views;
            for (const results::TagWinner& winner : results::TagWinners(rankings)) {
                winners.push_back({winner.tag, winner.displayName, winner.clear});
                views += "  " + winner.tag + ": " + winner.displayName + " from the " +
                         (winner.realData ? "real-data ranking" : "Benchmark All ranking") + "\n";
            }
            report::SaveWinnersTable(commands.winnersTableFile, winners);
            err << "Wrote " << commands.winnersTableFile << " (" << report::Counted(winners.size(), "machine tag")
                << ")\n"
                << views;
        }
    } catch (const std::exception& error) {
        err << "Error: " << error.what() << '\n';
        return kErrorStatus;
    }
    return status;
}

} // namespace program
