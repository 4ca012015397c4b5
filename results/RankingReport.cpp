/*
 * Turns finished rankings into aligned text, CSV and JSON, and decides no winner itself.
 * RankingText and RankingCsv collect cells into rows, which Columns pads or CsvRow quotes, while
 * RankingJson builds a tree and dumps it. A place number is just a running count over the rows
 * written, so the order of the incoming lists is the ranking, and the real-data tables take theirs
 * from RealDataOrder. The small text functions are shared, so a verdict, a winner's kind or a
 * ratio reads the same in the text and the CSV. JSON keeps ratios as plain numbers instead of
 * four-decimal text.
 */
#include "results/RankingReport.h"

#include "report/CountedText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace results {
namespace {

using Row = std::vector<std::string>;

// Rows in columns as wide as their widest cell, two blanks apart, each line indented.
std::string Columns(const std::vector<Row>& rows, const std::string& indent)
{
    // The widths have to be known before the first line can be padded, hence two passes over the
    // rows. The list grows to the longest row, so rows may differ in length.
    std::vector<std::size_t> widths;
    for (const Row& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());
    }
    std::string text;
    for (const Row& row : rows) {
        std::string line = indent;
        for (std::size_t column = 0; column < row.size(); ++column) {
            line += row[column];
            // The last cell gets no padding, so lines end without blanks. The unsigned subtraction
            // cannot wrap, because the first pass made the width at least this cell's size: width
            // 9 and a cell of 4 give 7 blanks.
            if (column + 1 < row.size())
                line += std::string(widths[column] + 2 - row[column].size(), ' ');
        }
        line += '\n';
        text += line;
    }
    return text;
}

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside the field is written twice, so a"b comes out as "a""b".
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

// Joins the cells with commas and ends the row with LF. An empty cell still takes its place
// between commas, so a row lines up with the header only if it passes as many cells as the header
// has.
std::string CsvRow(const Row& row)
{
    std::string line;
    for (std::size_t column = 0; column < row.size(); ++column) {
        if (column > 0)
            line += ',';
        line += CsvField(row[column]);
    }
    line += '\n';
    return line;
}

std::string RealDataText(const TagRanking& tag)
{
    std::vector<Row> rows{{"rank", "algorithm", "fastest copy", "real-data ratio", "validation"}};
    std::size_t place = 0;
    // RealDataOrder returns just the ranks that have a real-data ratio, which is what permits the
    // dereference below.
    for (const AlgorithmRank* rank : RealDataOrder(tag))
        rows.push_back({std::to_string(++place), rank->algorithm, rank->realDataFastestCopy,
                        RatioText(*rank->realDataRatio), ValidationText(rank->validation)});
    std::string text = "  On real data (" + report::Counted(tag.realDataRuns, "run") +
                       "; geometric mean over the workloads of the time over the fastest algorithm's):\n";
    text += Columns(rows, "    ");
    if (tag.realDataWinner)
        text += "  Real-data winner: " + tag.realDataWinner->algorithm + " (" + tag.realDataWinner->displayName +
                "), " + WinnerKind(*tag.realDataWinner) + "\n";
    else
        text += "  Real-data winner: none (no algorithm timed on real data passed validation here)\n";
    return text;
}

} // namespace

const char* ValidationText(Validation validation)
{
    switch (validation) {
    case Validation::Passed:
        return "passed";
    case Validation::Failed:
        return "failed";
    case Validation::NotValidated:
        return "not validated";
    }
    // Reached for a value that is none of the enumerators, so the function returns a usable string
    // in that case too.
    return "not validated";
}

// The clear flag is tested first. WinnerOf sets it for a winner without a runner-up, so an
// unopposed winner reads "clear" whatever its number of runs.
const char* WinnerKind(const TagWinnerRank& winner)
{
    return winner.clear ? "clear" : winner.tooFewRuns ? "too few runs" : "close";
}

std::string LeadText(const TagWinnerRank& winner)
{
    if (!winner.runnerUp)
        return {};
    // The margin is a fraction, so 0.052 becomes "5.2%". The format's doubled percent sign prints
    // one, and snprintf cuts the text at the buffer's size instead of writing past it.
    char margin[32];
    std::snprintf(margin, sizeof margin, "%.1f%%", winner.margin * 100);
    std::string text = std::string(margin) + " ahead of " + *winner.runnerUp;
    // WinnerOf leaves the p-value unset when either side has too few runs; the text then ends
    // after the runner-up's name.
    if (winner.pValue) {
        char p[32];
        std::snprintf(p, sizeof p, "%.3f", *winner.pValue);
        text += std::string(", p = ") + p;
    }
    return text;
}

// Rounds to four decimals, so 1.23456 becomes "1.2346". Two ratios that differ later than that
// look equal in the output though they were ranked apart.
std::string RatioText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

std::string RankingText(const Rankings& rankings)
{
    std::ostringstream text;
    for (const TagRanking& tag : rankings.tags) {
        text << "Machine " << tag.tag << ": " << report::Counted(tag.benchmarkRuns, "benchmark run") << ", "
             << report::Counted(tag.validationRuns, "validation run") << "\n";
        std::vector<Row> rows{{"rank", "algorithm", "fastest copy", "ratio", "runs", "validation", "alignment spread"}};
        // The place advances only for rows that are written. Algorithms timed on real data alone
        // have no benchmark runs and are passed over here; RealDataText lists them.
        std::size_t place = 0;
        for (const AlgorithmRank& rank : tag.algorithms)
            if (rank.runs > 0)
                rows.push_back({std::to_string(++place), rank.algorithm, rank.fastestCopy,
                                RatioText(rank.medianRatio), std::to_string(rank.runs),
                                ValidationText(rank.validation), SpreadText(rank.alignmentSpread)});
        text << Columns(rows, "  ");
        // LeadText is empty without a runner-up, so the same test also leaves out the brackets
        // around it.
        if (tag.winner)
            text << "  Winner: " << tag.winner->algorithm << " (" << tag.winner->displayName << "), "
                 << WinnerKind(*tag.winner) << (tag.winner->runnerUp ? " (" + LeadText(*tag.winner) + ")" : "")
                 << "\n";
        else
            text << "  Winner: none (" << NoWinnerReason(tag) << ")\n";
        if (tag.realDataRuns > 0)
            text << RealDataText(tag);
        text << "\n";
    }
    text << "All machines: " << report::Counted(rankings.tags.size(), "tag") << "\n";
    std::vector<Row> rows{{"rank", "algorithm", "geometric mean ratio", "tags", "wins", "validation"}};
    std::size_t place = 0;
    for (const OverallRank& rank : rankings.overall)
        rows.push_back({std::to_string(++place), rank.algorithm, RatioText(rank.geometricMean),
                        std::to_string(rank.tags), std::to_string(rank.wins), OverallValidationText(rank)});
    text << Columns(rows, "  ");
    return text.str();
}

std::string RankingCsv(const Rankings& rankings)
{
    // The "tag", "data" and "overall" rows share these twelve columns, with empty cells where a
    // column does not apply. A new column needs a cell at the same position in each of the three
    // CsvRow calls below.
    std::string csv = CsvRow({"table", "tag", "rank", "algorithm", "fastest_copy", "ratio", "runs", "validation",
                              "alignment_spread", "winner", "tags", "wins"});
    for (const TagRanking& tag : rankings.tags) {
        std::size_t place = 0;
        for (const AlgorithmRank& rank : tag.algorithms) {
            if (rank.runs == 0)
                continue;
            // The winner column holds the winner's kind on the winning algorithm's row and stays
            // empty on the others.
            const bool winner = tag.winner && tag.winner->algorithm == rank.algorithm;
            csv += CsvRow({"tag", tag.tag, std::to_string(++place), rank.algorithm, rank.fastestCopy,
                           RatioText(rank.medianRatio), std::to_string(rank.runs), ValidationText(rank.validation),
                           rank.alignmentSpread ? RatioText(*rank.alignmentSpread) : "",
                           winner ? WinnerKind(*tag.winner) : "", "", ""});
        }
        // The real-data table ranks the algorithms anew, so its places start again from 1.
        place = 0;
        for (const AlgorithmRank* rank : RealDataOrder(tag)) {
            const bool winner = tag.realDataWinner && tag.realDataWinner->algorithm == rank->algorithm;
            // The runs cell holds the tag's number of real-data runs, not a count of this
            // algorithm's own.
            csv += CsvRow({"data", tag.tag, std::to_string(++place), rank->algorithm, rank->realDataFastestCopy,
                           RatioText(*rank->realDataRatio), std::to_string(tag.realDataRuns),
                           ValidationText(rank->validation), "", winner ? WinnerKind(*tag.realDataWinner) : "",
                           "", ""});
        }
    }
    std::size_t place = 0;
    for (const OverallRank& rank : rankings.overall)
        csv += CsvRow({"overall", "", std::to_string(++place), rank.algorithm, "", RatioText(rank.geometricMean), "",
                       OverallValidationText(rank), "", "", std::to_string(rank.tags), std::to_string(rank.wins)});
    return csv;
}

std::string RankingJson(const Rankings& rankings)
{
    using Json = nlohmann::json;
    // Made an array explicitly, since a default Json is null and an empty ranking would otherwise
    // be written as null instead of [].
    Json tags = Json::array();
    for (const TagRanking& tag : rankings.tags) {
        Json algorithms = Json::array();
        // Algorithms with zero runs are kept here, unlike in the CSV "tag" rows. Their ratio is 0,
        // so a reader has to look at "runs" before using it. A default Json() writes null for a
        // figure that is absent.
        for (const AlgorithmRank& rank : tag.algorithms)
            algorithms.push_back({{"algorithm", rank.algorithm},
                                  {"fastest_copy", rank.fastestCopy},
                                  {"ratio", rank.medianRatio},
                                  {"runs", rank.runs},
                                  {"validation", ValidationText(rank.validation)},
                                  {"alignment_spread", rank.alignmentSpread ? Json(*rank.alignmentSpread) : Json()},
                                  {"real_data_ratio", rank.realDataRatio ? Json(*rank.realDataRatio) : Json()},
                                  {"real_data_fastest_copy", rank.realDataFastestCopy}});
        // Stays null when the tag has no winner. Margin is null without a runner-up, because the 0
        // held there then is no measured lead.
        Json winner;
        if (tag.winner)
            winner = {{"algorithm", tag.winner->algorithm},
                      {"display_name", tag.winner->displayName},
                      {"kind", WinnerKind(*tag.winner)},
                      {"runner_up", tag.winner->runnerUp ? Json(*tag.winner->runnerUp) : Json()},
                      {"margin", tag.winner->runnerUp ? Json(tag.winner->margin) : Json()},
                      {"p_value", tag.winner->pValue ? Json(*tag.winner->pValue) : Json()}};
        Json realDataWinner;
        if (tag.realDataWinner)
            realDataWinner = {{"algorithm", tag.realDataWinner->algorithm},
                              {"display_name", tag.realDataWinner->displayName},
                              {"kind", WinnerKind(*tag.realDataWinner)}};
        tags.push_back({{"tag", tag.tag},
                        {"benchmark_runs", tag.benchmarkRuns},
                        {"real_data_runs", tag.realDataRuns},
                        {"real_data_winner", realDataWinner},
                        {"validation_runs", tag.validationRuns},
                        {"winner", winner},
                        {"algorithms", algorithms}});
    }
    Json overall = Json::array();
    for (const OverallRank& rank : rankings.overall)
        overall.push_back({{"algorithm", rank.algorithm},
                           {"geometric_mean", rank.geometricMean},
                           {"tags", rank.tags},
                           {"passed_tags", rank.passedTags},
                           {"wins", rank.wins}});
    // Bytes beyond ASCII in a name are replaced rather than refused.
    return Json{{"tags", tags}, {"overall", overall}}.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The pointers lead into tag.algorithms, so they hold only while the tag lives and that vector is
// left unchanged.
std::vector<const AlgorithmRank*> RealDataOrder(const TagRanking& tag)
{
    std::vector<const AlgorithmRank*> ranks;
    for (const AlgorithmRank& rank : tag.algorithms)
        if (rank.realDataRatio)
            ranks.push_back(&rank);
    // The sort is stable, so algorithms with equal real-data ratios keep their order from the
    // tag's ranking.
    std::stable_sort(ranks.begin(), ranks.end(),
                     [](const AlgorithmRank* a, const AlgorithmRank* b) { return *a->realDataRatio < *b->realDataRatio; });
    return ranks;
}

std::string SpreadText(const std::optional<double>& spread)
{
    return spread ? RatioText(*spread) : "-";
}

} // namespace results
