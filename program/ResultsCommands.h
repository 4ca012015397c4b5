#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace program {

// The database the results commands use without --db.
inline constexpr const char* kDefaultDatabaseFile = "results.sqlite";

enum class RankingFormat { Text, Csv, Json };

// What --import, --machine, --ranking, --publish and --winners-table ask for.
struct ResultsCommands {
    std::vector<std::string> imports; // in the order given
    std::string machineTag;
    std::optional<RankingFormat> ranking;
    std::string publishFolder;
    std::string winnersTableFile;

    // True when any of them is asked for: the program then ends after them.
    bool Any() const { return !imports.empty() || ranking || !publishFolder.empty() || !winnersTableFile.empty(); }
};

// Runs them on the database file, in this order: every import, the ranking
// (on out), the site, the winners table. Messages and errors go to err. Returns 1 when a file
// was refused or an error was shown, else 0.
int RunResultsCommands(const ResultsCommands& commands, const std::string& databaseFile, std::ostream& out,
                       std::ostream& err);

} // namespace program
