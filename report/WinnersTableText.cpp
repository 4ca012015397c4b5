/*
 * Turns a list of winners into the text of a table, one row per tag, and saves it. Every row is
 * checked and the tags are compared before any text is built, so a bad list raises
 * std::invalid_argument and no file is written. An empty list gives the comment head alone.
 */
#include "report/WinnersTableText.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace report {
namespace {

using library::Winner;

constexpr const char* kHead =
    "# The winning routine per machine tag, as DovIZuraVU --winners-table=FILE\n"
    "# writes it from its results database: one row per tag, \"tag TAB routine TAB\n"
    "# clear|close\"; lines beginning with # are comments. A machine whose tag has\n"
    "# no row gets the reference.\n";

void CheckRow(const Winner& winner)
{
    // Both tests run before the throw, whose message names tag and routine together.
    const bool tagFits = TableHoldsTag(winner.tag);
    const bool routineFits = !winner.routine.empty() &&
                             std::all_of(winner.routine.begin(), winner.routine.end(), [](char c) {
                                 return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                        c == '_';
                             });
    if (!tagFits || !routineFits)
        throw std::invalid_argument("A winners table row cannot hold the tag '" + std::string(winner.tag) +
                                    "' and the routine '" + std::string(winner.routine) + "'");
}

} // namespace

// The emptiness test must come first, because front() needs a character. A leading '#' would turn
// the row into a comment, and the range from blank to '~' keeps out tabs and line ends, which
// separate columns and rows.
bool TableHoldsTag(std::string_view tag)
{
    // The build reads the table as a CMake list: ';' splits a row, '[' and ']' join rows.
    return !tag.empty() && tag.front() != '#' && tag.front() != ' ' &&
           std::all_of(tag.begin(), tag.end(), [](char c) { return c >= ' ' && c <= '~'; }) &&
           tag.find_first_of("\"\\[];") == std::string_view::npos;
}

std::string WinnersTableText(std::span<const Winner> winners)
{
    std::vector<const Winner*> rows;
    for (const Winner& winner : winners) {
        CheckRow(winner);
        rows.push_back(&winner);
    }
    // Sorting makes the text independent of the order of the winners, and brings equal tags
    // together, which adjacent_find needs to see them.
    std::sort(rows.begin(), rows.end(), [](const Winner* a, const Winner* b) { return a->tag < b->tag; });
    const auto repeated = std::adjacent_find(rows.begin(), rows.end(),
                                             [](const Winner* a, const Winner* b) { return a->tag == b->tag; });
    if (repeated != rows.end())
        throw std::invalid_argument("The tag '" + std::string((*repeated)->tag) + "' has two winners");
    std::string text = kHead;
    for (const Winner* row : rows)
        text.append(row->tag).append("\t").append(row->routine).append(row->clear ? "\tclear\n" : "\tclose\n");
    return text;
}

void SaveWinnersTable(const std::filesystem::path& file, std::span<const Winner> winners)
{
    platform::SaveFile(file, WinnersTableText(winners));
}

} // namespace report
