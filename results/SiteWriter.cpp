/*
 * Renders rankings and run records as linked HTML pages held in memory, then hands them over for
 * publishing in one go. WriteSite drives it: it fixes the page file names first, builds the pages
 * with those name maps at hand, since the pages link to one another, and calls PublishSiteFolder
 * last. The page builders append to one string from top to bottom, with Cell, Link and HeaderRow
 * for the pieces and Page for the frame. Cell and Link escape what they are given, so finished
 * markup must not pass through them. No state is kept between calls, and the sorting done here is
 * of tags alone.
 */
#include "results/SiteWriter.h"

#include "report/CountedText.h"

#include "results/RankingReport.h"
#include "results/RatioChart.h"
#include "results/SiteFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>

namespace results {
namespace {

// Written out unchanged as style.css. The builders below put its class names into the markup
// (number, passed, failed, not-validated, clear, fastest, note), so renaming one on one side only
// leaves those elements unstyled, with no error.
constexpr const char* kStyleSheet = R"(body { font-family: "Liberation Sans", Arial, sans-serif; margin: 1.5em auto; max-width: 64em; padding: 0 1em; color: #1d1d1d; }
h1 { font-size: 1.5em; } h2 { font-size: 1.2em; margin-top: 1.6em; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { border: 1px solid #c8c8c8; padding: 0.2em 0.6em; text-align: left; }
th { background: #eef1f5; }
td.number { text-align: right; font-variant-numeric: tabular-nums; }
tr:nth-child(even) td { background: #fafafa; }
.passed { color: #2d6a36; } .failed { color: #b03020; font-weight: bold; } .not-validated { color: #6c6c6c; }
.clear, td.fastest, span.fastest { font-weight: bold; }
nav { margin-bottom: 1em; }
svg.chart { font-size: 12px; font-family: "Liberation Sans", Arial, sans-serif; }
svg.chart .chart-title { font-weight: bold; font-size: 13px; }
svg.chart .chart-note { font-size: 11px; fill: #444; }
p.note { color: #444; max-width: 48em; }
)";

// Wraps a finished body in the page frame. The title is escaped here, so callers pass a raw name;
// body and stylePath go in as they are and must already be valid markup. The style path is
// relative, which works because the pages and style.css lie in one folder.
std::string Page(const std::string& title, const std::string& stylePath, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + EscapeMarkup(title) +
           "</title>\n<link rel=\"stylesheet\" href=\"" + stylePath + "\">\n</head>\n<body>\n" + body +
           "</body>\n</html>\n";
}

// Text that holds a link cannot go through here, as its tags would be shown as text; callers write
// that cell by hand around Link. cssClass is written unescaped, so it must be a literal: one class
// name, or several parted by spaces as in "number fastest".
std::string Cell(const std::string& text, const char* cssClass = nullptr)
{
    return cssClass == nullptr ? "<td>" + EscapeMarkup(text) + "</td>"
                               : "<td class=\"" + std::string(cssClass) + "\">" + EscapeMarkup(text) + "</td>";
}

// Titles go in unescaped, so they must be literals free of markup characters. Nothing ties their
// number to the cells that follow: a new title needs a new cell in the rows of that table too.
std::string HeaderRow(std::initializer_list<const char*> names)
{
    std::string row = "<tr>";
    for (const char* name : names)
        row += "<th>" + std::string(name) + "</th>";
    return row + "</tr>\n";
}

// The names must match the selectors in kStyleSheet. Any value other than Passed and Failed ends
// as not-validated, so the result is never null.
const char* ValidationClass(Validation validation)
{
    switch (validation) {
    case Validation::Passed:
        return "passed";
    case Validation::Failed:
        return "failed";
    case Validation::NotValidated:
        break;
    }
    return "not-validated";
}

// Yields three cells in both branches, to fill the winner, fastest copy and lead columns of the
// index table. Without a winner the reason stands in the first and the others stay empty; dropping
// them would shift the real-data winner under the wrong title.
std::string WinnerCells(const TagRanking& tag)
{
    if (!tag.winner)
        return Cell("none (" + NoWinnerReason(tag) + ")") + Cell("") + Cell("");
    std::string lead = WinnerKind(*tag.winner);
    if (tag.winner->runnerUp)
        lead += " (" + LeadText(*tag.winner) + ")";
    return Cell(tag.winner->algorithm) + Cell(tag.winner->displayName) +
           Cell(lead, tag.winner->clear ? "clear" : nullptr);
}

// The three workloads' ratios, or empty cells where a run lacks them.
std::string WorkloadCells(const AlgorithmRank& rank)
{
    // Gives kWorkloadCount cells whether or not the ratios exist, with a dash in each when they do
    // not. TagPage's header names the columns mixed, prefix and names, so the count and the index
    // order must stay in step with it.
    std::string cells;
    for (std::size_t workload = 0; workload < report::kWorkloadCount; ++workload)
        cells += Cell(rank.workloadRatios ? RatioText((*rank.workloadRatios)[workload]) : "-", "number");
    return cells;
}

// Returns finished markup with both parts escaped. The page is a bare file name, resolved against
// the folder of the page that holds the link.
std::string Link(const std::string& page, const std::string& text)
{
    return "<a href=\"" + EscapeMarkup(page) + "\">" + EscapeMarkup(text) + "</a>";
}

// Tags as a reader counts: the digits in a name compare as numbers, so M5 comes before M10.
bool NaturalLess(const std::string& a, const std::string& b)
{
    // Walks both names in step: where both have a digit, whole runs of digits are compared,
    // otherwise single bytes. For M5 and M10 the letters match, then the runs 5 and 10 have
    // lengths 1 and 2, so M5 is less. The two positions are kept apart because equal numbers can
    // differ in length, as 05 and 5 do.
    std::size_t i = 0;
    std::size_t j = 0;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && digit(a[endA]))
                ++endA;
            while (endB < b.size() && digit(b[endB]))
                ++endB;
            std::string_view numberA = std::string_view(a).substr(i, endA - i);
            std::string_view numberB = std::string_view(b).substr(j, endB - j);
            // Leading zeros are dropped so that length can stand for size. One digit is kept, so
            // 00 and 0 both become 0.
            while (numberA.size() > 1 && numberA.front() == '0')
                numberA.remove_prefix(1);
            while (numberB.size() > 1 && numberB.front() == '0')
                numberB.remove_prefix(1);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // order as text just as they do as numbers. Nothing is converted to an integer, so a
            // long run of digits cannot overflow.
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (numberA != numberB)
                return numberA < numberB;
            i = endA;
            j = endB;
        } else {
            // Compared as unsigned because plain char may be signed, which would put bytes from
            // 0x80 up before the ASCII ones.
            if (a[i] != b[j])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    // At least one name is used up here, and the one with less left comes first: M5 before M5a. If
    // both are used up they differ at most in leading zeros, and the plain comparison decides: M05
    // before M5. Two different names thus never count as equal.
    return a.size() - i < b.size() - j || (a.size() - i == b.size() - j && a < b);
}

// Inserted as finished markup, so a literal less-than sign has to be written as an entity. The
// index, tag and algorithm pages share this text, so its wording must hold on all of them.
const char* kMeanings =
    "<p class=\"note\">A ratio is a run's best copy total divided by StrIComp_RTL's total in the same run, the "
    "median over a tag's runs: below 1 is faster than the reference. The winner of a tag is its fastest algorithm "
    "that passed validation there: <span class=\"clear\">clear</span> when the Mann-Whitney U test over its and "
    "the runner-up's per-run ratios gives p &lt; 0.05, close otherwise, too few runs when either has fewer than "
    "4. Runs are counted apart: benchmark runs give the ratios, validation runs the verdicts.</p>\n";

// The tags as a reader counts them: M5 before M10.
std::vector<const TagRanking*> TagsInNaturalOrder(const Rankings& rankings)
{
    // Holds pointers into rankings.tags, so the result is valid only while rankings lives and its
    // tags are not added to or removed.
    std::vector<const TagRanking*> tags;
    for (const TagRanking& tag : rankings.tags)
        tags.push_back(&tag);
    std::stable_sort(tags.begin(), tags.end(),
                     [](const TagRanking* a, const TagRanking* b) { return NaturalLess(a->tag, b->tag); });
    return tags;
}

// Machines and winners first, then every algorithm's ratio on every tag, then the ranking over all tags.
std::string IndexPage(const Rankings& rankings, const std::vector<TagMachine>& machines,
                      const std::map<std::string, std::string>& tagPages,
                      const std::map<std::string, std::string>& algorithmPages)
{
    // Both tables with tags take their order from this list: as rows in the first, as columns in
    // the second.
    const std::vector<const TagRanking*> tags = TagsInNaturalOrder(rankings);
    std::string body = "<h1>StrIComp results from many machines</h1>\n";
    body += "<nav><a href=\"#machines\">Machines and winners</a> (" +
            report::Counted(rankings.tags.size(), "machine tag") +
            ") &middot; <a href=\"#by-machine\">Algorithms by machine</a> &middot; <a href=\"#overall\">Ranking "
            "over all machine tags</a></nav>\n";
    body += "<h2 id=\"machines\">Machines and winners</h2>\n<table>\n";
    // The real-data winner has a column where any tag has real-data runs.
    const bool realData = std::any_of(rankings.tags.begin(), rankings.tags.end(),
                                      [](const TagRanking& tag) { return tag.realDataRuns > 0; });
    // The title here and the last cell of the rows below hang on the same flag and must change
    // together. Once one tag has real-data runs, a tag without a real-data winner still gets its
    // cell, reading none.
    if (realData)
        body += HeaderRow({"machine tag", "processor", "benchmark runs", "validation runs", "last run", "version",
                           "winner", "fastest copy", "lead", "real-data winner"});
    else
        body += HeaderRow({"machine tag", "processor", "benchmark runs", "validation runs", "last run", "version",
                           "winner", "fastest copy", "lead"});
    for (const TagRanking* tag : tags) {
        std::string processors;
        std::size_t benchmarkRuns = 0;
        std::size_t validationRuns = 0;
        std::string lastRun;
        std::string version;
        // A tag may have several machine entries. Their run counts are added up, while date and
        // version are overwritten on each match, so the last matching entry in machines supplies
        // them. A tag with no entry shows zero runs and empty cells.
        for (const TagMachine& machine : machines) {
            if (machine.tag != tag->tag)
                continue;
            if (processors.find(machine.processor) == std::string::npos)
                processors += (processors.empty() ? "" : "; ") + machine.processor;
            benchmarkRuns += machine.benchmarkRuns;
            validationRuns += machine.validationRuns;
            lastRun = machine.lastRunDate;
            version = machine.lastProgramVersion;
        }
        // The lookup with at throws std::out_of_range for a tag without a page instead of writing
        // a broken link. WriteSite fills both maps before it builds a page.
        body += "<tr><td>" + Link(tagPages.at(tag->tag), tag->tag) + "</td>" + Cell(processors) +
                Cell(std::to_string(benchmarkRuns), "number") + Cell(std::to_string(validationRuns), "number") +
                Cell(lastRun) + Cell(version) + WinnerCells(*tag);
        if (realData)
            body += Cell(tag->realDataWinner ? tag->realDataWinner->displayName : "none");
        body += "</tr>\n";
    }
    body += "</table>\n" + std::string(kMeanings);
    body += "<h2 id=\"by-machine\">Algorithms by machine</h2>\n<table>\n<tr><th>algorithm</th>";
    for (const TagRanking* tag : tags)
        body += "<th>" + Link(tagPages.at(tag->tag), tag->tag) + "</th>";
    body += "</tr>\n";
    for (const OverallRank& rank : rankings.overall) {
        body += "<tr><td>" + Link(algorithmPages.at(rank.algorithm), rank.algorithm) + "</td>";
        for (const TagRanking* tag : tags) {
            // Looked up by name, since a tag may lack the algorithm. The dash written then keeps
            // the later cells of the row under their own tags.
            const auto found = std::find_if(tag->algorithms.begin(), tag->algorithms.end(),
                                            [&](const AlgorithmRank& measured) { return measured.algorithm == rank.algorithm; });
            if (found == tag->algorithms.end())
                body += Cell("-", "number");
            else if (found->validation == Validation::Failed)
                body += Cell(RatioText(found->medianRatio) + " failed", "failed");
            else
                body += Cell(RatioText(found->medianRatio), "number");
        }
        body += "</tr>\n";
    }
    body += "</table>\n<p class=\"note\">Each cell is the algorithm's ratio on that tag; <span "
            "class=\"failed\">failed</span> marks a failed validation there, - a tag where it was not timed.</p>\n";
    body += "<h2 id=\"overall\">Ranking over all machine tags</h2>\n<table>\n";
    body += HeaderRow({"rank", "algorithm", "geometric mean ratio", "tags", "wins", "validation"});
    std::vector<ChartBar> bars;
    // Counts rows, so the rank shown is the position in rankings.overall, whose order is taken as
    // it stands. Equal means still get different ranks.
    std::size_t place = 0;
    for (const OverallRank& rank : rankings.overall) {
        body += "<tr>" + Cell(std::to_string(++place), "number") + "<td>" +
                Link(algorithmPages.at(rank.algorithm), rank.algorithm) + "</td>" +
                Cell(RatioText(rank.geometricMean), "number") + Cell(std::to_string(rank.tags), "number") +
                Cell(std::to_string(rank.wins), "number") +
                Cell(OverallValidationText(rank), rank.PassedEverywhere() ? "passed" : "failed") + "</tr>\n";
        // This chart uses two of the states: NotValidated for an algorithm that passed everywhere
        // and Failed for the rest. Passed is not used for its bars.
        bars.push_back({rank.algorithm, rank.geometricMean,
                        rank.PassedEverywhere() ? Validation::NotValidated : Validation::Failed});
    }
    body += "</table>\n";
    if (!bars.empty())
        body += RatioChartSvg(bars, "Geometric mean ratio over all machine tags");
    return Page("StrIComp results from many machines", "style.css", body);
}

// One real-data run's figures: a row per routine, a column per workload,
// the fastest of each column marked.
std::string RealDataRunTable(const StoredRealDataRun& stored, std::size_t number)
{
    const report::RealDataRun& run = stored.run;
    std::string body = "<h3>Run " + std::to_string(number) + ": " + EscapeMarkup(stored.origin.date) + ", version " +
                       EscapeMarkup(stored.origin.machine.programVersion) + ", " +
                       report::Counted(static_cast<std::size_t>(run.repetitions), "repetition") + "</h3>\n";
    body += "<table>\n<tr><th>routine</th>";
    for (const report::RealDataWorkloadRecord& workload : run.workloads)
        body += "<th>" + EscapeMarkup(workload.name) + "</th>";
    body += "</tr>\n";
    // Indexed by column below, so it needs an entry for each workload. An empty entry equals no
    // row number, so a column without a fastest routine gets no bold cell and needs no test of its
    // own.
    const std::vector<std::optional<std::size_t>> fastest = report::FastestRows(run);
    for (std::size_t row = 0; row < run.rows.size(); ++row) {
        body += "<tr>" + Cell(run.rows[row].displayName);
        // A row may hold fewer cells than there are workloads, so the column is tested before
        // cells is indexed. With three workloads and two cells, columns 0 and 1 show figures and
        // column 2 a dash.
        for (std::size_t column = 0; column < run.workloads.size(); ++column)
            body += column < run.rows[row].cells.size()
                        ? Cell(report::RealDataCellText(run.workloads[column], run.rows[row].cells[column]),
                               fastest[column] == row ? "number fastest" : "number")
                        : Cell("-", "number");
        body += "</tr>\n";
    }
    return body + "</table>\n";
}

// The ranking on real data: each algorithm's time over the fastest one's,
// the geometric mean over the workloads; then each run's figures.
std::string RealDataSection(const TagRanking& tag, const std::vector<StoredRealDataRun>& realDataRuns)
{
    std::string body = "<h2 id=\"real-data\">On real data</h2>\n<p>" + report::Counted(tag.realDataRuns, "real-data run") +
                       ". Winner: ";
    if (tag.realDataWinner)
        body += "<strong>" + EscapeMarkup(tag.realDataWinner->algorithm) + "</strong> (" +
                EscapeMarkup(tag.realDataWinner->displayName) + "), " + WinnerKind(*tag.realDataWinner);
    else
        body += "none (no algorithm timed on real data passed validation here)";
    body += ".</p>\n<table>\n" + HeaderRow({"rank", "algorithm", "fastest copy", "real-data ratio", "validation"});
    std::size_t place = 0;
    // realDataRatio is dereferenced without a test, so RealDataOrder must return only algorithms
    // that have one.
    for (const AlgorithmRank* rank : RealDataOrder(tag))
        body += "<tr>" + Cell(std::to_string(++place), "number") + Cell(rank->algorithm) +
                Cell(rank->realDataFastestCopy) + Cell(RatioText(*rank->realDataRatio), "number") +
                Cell(ValidationText(rank->validation), ValidationClass(rank->validation)) + "</tr>\n";
    body += "</table>\n<p class=\"note\">Real-data ratio: the geometric mean over the real-data workloads of "
            "the time per call over the fastest algorithm's there, the median over runs.</p>\n";
    // The stored runs may belong to many tags, so they are filtered by machine tag, and the number
    // rises only on a match: this tag's runs count from 1 in stored order. The tables are gathered
    // apart from body because their heading goes before them and depends on there being any.
    std::string runs;
    std::size_t number = 0;
    for (const StoredRealDataRun& stored : realDataRuns)
        if (stored.origin.machine.machineTag == tag.tag)
            runs += RealDataRunTable(stored, ++number);
    // The ranking above comes from tag and stands without the stored runs, which are empty by
    // default in WriteSite; only the heading and its note are left out.
    if (number == 0)
        return body;
    return body + "<h2 id=\"real-data-runs\">Real-data runs</h2>\n<p class=\"note\">Each figure is a routine's time per call in "
                  "nanoseconds on that workload, the median of the run's repetitions, in brackets the spread "
                  "between its quartiles in percent of it; <span class=\"fastest\">bold</span> marks the fastest "
                  "of a column.</p>\n" +
           runs;
}

// A tag's page can hold two rankings, one from benchmark runs and one on real data, and either may
// be missing. The machine list is picked from the entries that bear the tag, while the totals
// below it come from the tag itself.
std::string TagPage(const TagRanking& tag, const std::vector<TagMachine>& machines,
                    const std::map<std::string, std::string>& algorithmPages,
                    const std::vector<StoredRealDataRun>& realDataRuns)
{
    std::string body = "<nav><a href=\"index.html\">All machines</a></nav>\n";
    body += "<h1>Machine " + EscapeMarkup(tag.tag) + "</h1>\n<ul>\n";
    for (const TagMachine& machine : machines)
        if (machine.tag == tag.tag)
            body += "<li>" + EscapeMarkup(machine.processor) + " &mdash; " + EscapeMarkup(machine.operatingSystem) +
                    " (" + report::Counted(machine.benchmarkRuns, "benchmark run") + ", " +
                    report::Counted(machine.validationRuns, "validation run") + ")</li>\n";
    body += "</ul>\n<p>" + report::Counted(tag.benchmarkRuns, "benchmark run") + ", " +
            report::Counted(tag.validationRuns, "validation run") + ". Winner: ";
    if (tag.winner)
        body += "<strong>" + EscapeMarkup(tag.winner->algorithm) + "</strong> (" +
                EscapeMarkup(tag.winner->displayName) + "), " + WinnerKind(*tag.winner) +
                (tag.winner->runnerUp ? " (" + EscapeMarkup(LeadText(*tag.winner)) + ")" : "");
    else
        body += "none (" + EscapeMarkup(NoWinnerReason(tag)) + ")";
    body += ".</p>\n" + std::string(kMeanings);
    // Leaves early because the ranking table, its note and the chart rest on benchmark runs. The
    // real-data section has to be added on this path too, or a tag with real-data runs alone would
    // not show them.
    if (tag.benchmarkRuns == 0) {
        body += "<p>No benchmark run on this tag: there is no Benchmark All ranking.</p>\n";
        if (tag.realDataRuns > 0)
            body += RealDataSection(tag, realDataRuns);
        return Page("Machine " + tag.tag, "style.css", body);
    }
    body += "<h2>Ranking</h2>\n<table>\n";
    body += HeaderRow({"rank", "algorithm", "fastest copy", "ratio", "mixed", "prefix", "names", "runs", "validation",
                       "alignment spread"});
    std::vector<ChartBar> bars;
    std::size_t place = 0;
    for (const AlgorithmRank& rank : tag.algorithms) {
        // One timed on real data only has its row there.
        if (rank.runs == 0)
            continue;
        // The place is counted after the skip above, so the ranks shown have no gaps: algorithms
        // with 5, 0 and 3 runs give two rows, ranked 1 and 2.
        body += "<tr>" + Cell(std::to_string(++place), "number") + "<td>" +
                Link(algorithmPages.at(rank.algorithm), rank.algorithm) + "</td>" + Cell(rank.fastestCopy) +
                Cell(RatioText(rank.medianRatio), "number") + WorkloadCells(rank) +
                Cell(std::to_string(rank.runs), "number") +
                Cell(ValidationText(rank.validation), ValidationClass(rank.validation)) +
                Cell(SpreadText(rank.alignmentSpread), "number") + "</tr>\n";
        // Filled in the same pass as the table, so the chart has the same algorithms in the same
        // order.
        bars.push_back({rank.algorithm, rank.medianRatio, rank.validation});
    }
    body += "</table>\n<p class=\"note\">Mixed, prefix and names: the ratio on each of the three workloads alone, "
            "the best copy's figure over StrIComp_RTL's, the median over runs. Alignment spread: the slowest copy's "
            "total over the fastest copy's, the median over runs; well above 1 where code alignment matters. Bar colours: green passed validation, red "
            "failed, grey not validated.</p>\n";
    // The list may be empty or all of it skipped; then there is no chart.
    if (!bars.empty())
        body += RatioChartSvg(bars, "Ratio to StrIComp_RTL on " + tag.tag);
    if (tag.realDataRuns > 0)
        body += RealDataSection(tag, realDataRuns);
    return Page("Machine " + tag.tag, "style.css", body);
}

// Turns the tag rankings round to show one algorithm: each tag's list is searched for the name and
// a row written where it is found. A tag without it leaves no row, so an algorithm that no tag
// lists gets a table with just its header.
std::string AlgorithmPage(const std::string& algorithm, const Rankings& rankings,
                          const std::map<std::string, std::string>& tagPages)
{
    const std::vector<const TagRanking*> tags = TagsInNaturalOrder(rankings);
    std::string body = "<nav><a href=\"index.html\">All machines</a></nav>\n";
    body += "<h1>Algorithm " + EscapeMarkup(algorithm) + "</h1>\n<table>\n";
    body += HeaderRow({"machine tag", "rank", "ratio", "fastest copy", "runs", "validation", "alignment spread"});
    for (const TagRanking* tag : tags)
        for (std::size_t place = 0; place < tag->algorithms.size(); ++place) {
            const AlgorithmRank& rank = tag->algorithms[place];
            if (rank.algorithm != algorithm)
                continue;
            body += "<tr><td>" + Link(tagPages.at(tag->tag), tag->tag) + "</td>" +
                    Cell(std::to_string(place + 1) + " of " + std::to_string(tag->algorithms.size()), "number") +
                    Cell(RatioText(rank.medianRatio), "number") + Cell(rank.fastestCopy) +
                    Cell(std::to_string(rank.runs), "number") +
                    Cell(ValidationText(rank.validation), ValidationClass(rank.validation)) +
                    Cell(SpreadText(rank.alignmentSpread), "number") + "</tr>\n";
        }
    body += "</table>\n" + std::string(kMeanings);
    return Page("Algorithm " + algorithm, "style.css", body);
}

// The file name of a page of a tag or an algorithm, from its name alone.
std::string PageName(const std::string& kind, const std::string& name)
{
    // Names within this length made of letters, digits, - and _ are used as they are: M5 gives
    // tag_M5.html. An empty, longer or other name takes the hashed form below. IsSiteFileName has
    // to accept both forms, so a new form must be added there too, or the next publish would
    // refuse the folder.
    constexpr std::size_t kLongestPlainName = 64;
    const bool plain =
        !name.empty() && name.size() <= kLongestPlainName && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        });
    if (plain)
        return kind + "_" + name + ".html";
    // Any other name: its first plain bytes, then a hash of all of it, so that two names never share a page.
    std::string page = kind + "x_";
    // The x keeps the forms apart: a plain name follows "tag_" and a hashed one "tagx_", so
    // neither can spell the other. The tag "M 5" becomes tagx_M_5_ and 16 hash digits.
    for (const char c : name.substr(0, kLongestPlainName)) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        page += keep ? c : '_';
    }
    // 64-bit FNV-1a over the whole name, so long names that share their first 64 bytes still get
    // different hashes in practice. Changing it would rename existing pages. Bytes are read as
    // unsigned, so the result does not depend on whether char is signed. An empty name leaves the
    // starting value: tagx__cbf29ce484222325.html.
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const unsigned char byte : name) {
        hash ^= byte;
        hash *= 0x100000001B3ULL;
    }
    // Room for 16 digits and the terminating zero. The format pads with zeros, so the hash part
    // has a fixed length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return page + "_" + hex + ".html";
}

} // namespace

// The kind keeps a tag and an algorithm of the same name on different pages: RTL gives
// tag_RTL.html here and algorithm_RTL.html below.
std::string TagPageName(const std::string& tag)
{
    return PageName("tag", tag);
}

std::string AlgorithmPageName(const std::string& algorithm)
{
    return PageName("algorithm", algorithm);
}

std::size_t WriteSite(const std::filesystem::path& folder, const Rankings& rankings,
                      const std::vector<TagMachine>& machines, const std::vector<StoredRealDataRun>& realDataRuns)
{
    // Both maps must be complete before the first page is built, as the pages link through them.
    // emplace keeps an entry that is already there, so an algorithm measured on several tags is
    // entered once.
    std::map<std::string, std::string> tagPages;
    std::map<std::string, std::string> algorithmPages;
    for (const TagRanking& tag : rankings.tags) {
        tagPages.emplace(tag.tag, TagPageName(tag.tag));
        for (const AlgorithmRank& rank : tag.algorithms)
            algorithmPages.emplace(rank.algorithm, AlgorithmPageName(rank.algorithm));
    }
    // IndexPage looks up the algorithms of rankings.overall too, so they need a page even if no
    // tag lists them.
    for (const OverallRank& rank : rankings.overall)
        algorithmPages.emplace(rank.algorithm, AlgorithmPageName(rank.algorithm));
    // The pages are built in memory before anything is published. If a builder throws, the folder
    // has not been touched.
    std::map<std::string, std::string> files;
    files.emplace("style.css", kStyleSheet);
    for (const TagRanking& tag : rankings.tags)
        files.emplace(tagPages.at(tag.tag), TagPage(tag, machines, algorithmPages, realDataRuns));
    for (const auto& [algorithm, page] : algorithmPages)
        files.emplace(page, AlgorithmPage(algorithm, rankings, tagPages));
    files.emplace("index.html", IndexPage(rankings, machines, tagPages, algorithmPages));
    PublishSiteFolder(folder, files);
    // The style sheet is not a page. Two tags and three algorithms make seven files, and the
    // result is 6.
    return files.size() - 1;
}

} // namespace results
