#include "results/SiteWriter.h"

#include "report/CountedText.h"

#include "platform/AtomicFile.h"
#include "results/RankingReport.h"
#include "results/RatioChart.h"

#include <algorithm>
#include <initializer_list>
#include <map>

namespace results {
namespace {

constexpr const char* kStyleSheet = R"(body { font-family: "Liberation Sans", Arial, sans-serif; margin: 1.5em auto; max-width: 64em; padding: 0 1em; color: #1d1d1d; }
h1 { font-size: 1.5em; } h2 { font-size: 1.2em; margin-top: 1.6em; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { border: 1px solid #c8c8c8; padding: 0.2em 0.6em; text-align: left; }
th { background: #eef1f5; }
td.number { text-align: right; font-variant-numeric: tabular-nums; }
tr:nth-child(even) td { background: #fafafa; }
.passed { color: #2d6a36; } .failed { color: #b03020; font-weight: bold; } .not-validated { color: #6c6c6c; }
.clear { font-weight: bold; }
nav { margin-bottom: 1em; }
svg.chart { font-size: 12px; font-family: "Liberation Sans", Arial, sans-serif; }
svg.chart .chart-title { font-weight: bold; font-size: 13px; }
svg.chart .chart-note { font-size: 11px; fill: #444; }
p.note { color: #444; max-width: 48em; }
)";

// Pages are renamed into place whole, but not synced one by one: each
// --publish writes them all again, and syncing a hundred pages would take
// longer than computing them.
class UnsyncedFileCalls final : public platform::FileCalls {
public:
    int Sync(int) override { return 0; }
};

std::string Page(const std::string& title, const std::string& stylePath, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + EscapeMarkup(title) +
           "</title>\n<link rel=\"stylesheet\" href=\"" + stylePath + "\">\n</head>\n<body>\n" + body +
           "</body>\n</html>\n";
}

std::string Cell(const std::string& text, const char* cssClass = nullptr)
{
    return cssClass == nullptr ? "<td>" + EscapeMarkup(text) + "</td>"
                               : "<td class=\"" + std::string(cssClass) + "\">" + EscapeMarkup(text) + "</td>";
}

std::string HeaderRow(std::initializer_list<const char*> names)
{
    std::string row = "<tr>";
    for (const char* name : names)
        row += "<th>" + std::string(name) + "</th>";
    return row + "</tr>\n";
}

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

std::string WinnerCells(const TagRanking& tag)
{
    if (!tag.winner)
        return Cell("none") + Cell("") + Cell("");
    return Cell(tag.winner->algorithm) + Cell(tag.winner->displayName) +
           Cell(WinnerKind(tag.winner->clear), tag.winner->clear ? "clear" : nullptr);
}

// The overall ranking first, with its chart, then one compact row per tag:
// a page for many machines stays a list to scroll, each tag a link.
std::string IndexPage(const Rankings& rankings, const std::vector<TagMachine>& machines,
                      const std::vector<std::string>& pages)
{
    std::multimap<std::string, const TagMachine*> machinesOfTag;
    for (const TagMachine& machine : machines)
        machinesOfTag.emplace(machine.tag, &machine);
    std::string body = "<h1>StrIComp results from many machines</h1>\n";
    body += "<nav><a href=\"#overall\">Ranking over all machine tags</a> &middot; <a href=\"#machines\">Machines and "
            "winners</a> (" + report::Counted(rankings.tags.size(), "machine tag") + ")</nav>\n";
    body += "<p class=\"note\">Ratios are each run's best copy total divided by StrIComp_RTL's total in the same run, "
            "the median over a tag's runs: below 1 is faster than the reference. The winner of a tag is its fastest "
            "algorithm that passed validation there, <span class=\"clear\">clear</span> when it beat the runner-up "
            "in every run, close otherwise.</p>\n";
    body += "<h2 id=\"overall\">Ranking over all machine tags</h2>\n<table>\n";
    body += HeaderRow({"rank", "algorithm", "geometric mean ratio", "tags", "wins"});
    std::vector<ChartBar> bars;
    std::size_t place = 0;
    for (const OverallRank& rank : rankings.overall) {
        body += "<tr>" + Cell(std::to_string(++place), "number") + Cell(rank.algorithm) +
                Cell(RatioText(rank.geometricMean), "number") + Cell(std::to_string(rank.tags), "number") +
                Cell(std::to_string(rank.wins), "number") + "</tr>\n";
        bars.push_back({rank.algorithm, rank.geometricMean, Validation::NotValidated});
    }
    body += "</table>\n";
    if (!bars.empty())
        body += RatioChartSvg(bars, "Geometric mean ratio over all machine tags");
    body += "<h2 id=\"machines\">Machines and winners</h2>\n<table>\n";
    // The real-data winner has a column where any tag has real-data runs.
    const bool realData = std::any_of(rankings.tags.begin(), rankings.tags.end(),
                                      [](const TagRanking& tag) { return tag.realDataRuns > 0; });
    if (realData)
        body += HeaderRow({"machine tag", "runs", "winner", "fastest copy", "margin", "real-data winner"});
    else
        body += HeaderRow({"machine tag", "runs", "winner", "fastest copy", "margin"});
    for (std::size_t index = 0; index < rankings.tags.size(); ++index) {
        const TagRanking& tag = rankings.tags[index];
        const auto [first, last] = machinesOfTag.equal_range(tag.tag);
        // The processor texts are long: they show on the tag's page and as the link's tooltip.
        std::string processors;
        std::size_t runs = 0;
        for (auto machine = first; machine != last; ++machine) {
            if (!processors.empty())
                processors += "; ";
            processors += machine->second->processor;
            runs += machine->second->runs;
        }
        body += "<tr><td><a href=\"" + EscapeMarkup(pages[index]) + "\" title=\"" + EscapeMarkup(processors) + "\">" +
                EscapeMarkup(tag.tag) + "</a></td>" + Cell(std::to_string(runs), "number") + WinnerCells(tag);
        if (realData)
            body += Cell(tag.realDataWinner ? tag.realDataWinner->displayName : "none");
        body += "</tr>\n";
    }
    body += "</table>\n";
    return Page("StrIComp results from many machines", "style.css", body);
}

// The ranking on real data: each algorithm's time over the fastest one's,
// the geometric mean over the workloads.
std::string RealDataSection(const TagRanking& tag)
{
    std::string body = "<h2>On real data</h2>\n<p>" + report::Counted(tag.realDataRuns, "real-data run") +
                       ". Winner: ";
    if (tag.realDataWinner)
        body += "<strong>" + EscapeMarkup(tag.realDataWinner->algorithm) + "</strong> (" +
                EscapeMarkup(tag.realDataWinner->displayName) + "), " + WinnerKind(tag.realDataWinner->clear);
    else
        body += "none (no algorithm timed on real data passed validation here)";
    body += ".</p>\n<table>\n" + HeaderRow({"rank", "algorithm", "fastest copy", "real-data ratio", "validation"});
    std::size_t place = 0;
    for (const AlgorithmRank* rank : RealDataOrder(tag))
        body += "<tr>" + Cell(std::to_string(++place), "number") + Cell(rank->algorithm) +
                Cell(rank->realDataFastestCopy) + Cell(RatioText(*rank->realDataRatio), "number") +
                Cell(ValidationText(rank->validation), ValidationClass(rank->validation)) + "</tr>\n";
    return body + "</table>\n<p class=\"note\">Real-data ratio: the geometric mean over the real-data workloads of "
                  "the time per call over the fastest algorithm's there, the median over runs.</p>\n";
}

std::string TagPage(const TagRanking& tag, const std::vector<TagMachine>& machines)
{
    std::string body = "<nav><a href=\"index.html\">All machines</a></nav>\n";
    body += "<h1>Machine " + EscapeMarkup(tag.tag) + "</h1>\n<ul>\n";
    for (const TagMachine& machine : machines)
        if (machine.tag == tag.tag)
            body += "<li>" + EscapeMarkup(machine.processor) + " &mdash; " + EscapeMarkup(machine.operatingSystem) +
                    " (" + report::Counted(machine.runs, "run") + ")</li>\n";
    body += "</ul>\n<p>" + report::Counted(tag.benchmarkRuns, "benchmark run") + ", " +
            report::Counted(tag.validationRuns, "validation run") + ". Winner: ";
    if (tag.winner)
        body += "<strong>" + EscapeMarkup(tag.winner->algorithm) + "</strong> (" +
                EscapeMarkup(tag.winner->displayName) + "), " + WinnerKind(tag.winner->clear);
    else if (tag.benchmarkRuns == 0)
        body += "none (no benchmark run here)";
    else
        body += "none (no algorithm passed validation here)";
    body += ".</p>\n<h2>Ranking</h2>\n<table>\n";
    body += HeaderRow({"rank", "algorithm", "fastest copy", "ratio", "runs", "validation", "alignment spread"});
    std::vector<ChartBar> bars;
    std::size_t place = 0;
    for (const AlgorithmRank& rank : tag.algorithms) {
        // One timed on real data only has its row there.
        if (rank.runs == 0)
            continue;
        body += "<tr>" + Cell(std::to_string(++place), "number") + Cell(rank.algorithm) + Cell(rank.fastestCopy) +
                Cell(RatioText(rank.medianRatio), "number") + Cell(std::to_string(rank.runs), "number") +
                Cell(ValidationText(rank.validation), ValidationClass(rank.validation)) +
                Cell(SpreadText(rank.alignmentSpread), "number") + "</tr>\n";
        bars.push_back({rank.algorithm, rank.medianRatio, rank.validation});
    }
    body += "</table>\n<p class=\"note\">Alignment spread: the slowest copy's total over the fastest copy's, the "
            "median over runs; well above 1 where code alignment matters. Bar colours: green passed validation, red "
            "failed, grey not validated.</p>\n";
    if (!bars.empty())
        body += RatioChartSvg(bars, "Ratio to StrIComp_RTL on " + tag.tag);
    if (tag.realDataRuns > 0)
        body += RealDataSection(tag);
    return Page("Machine " + tag.tag, "style.css", body);
}

} // namespace

std::string TagPageName(const std::string& tag, std::size_t place)
{
    std::string name = "tag_";
    for (const char c : tag) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_';
        name += plain ? c : '_';
    }
    return name + "_" + std::to_string(place) + ".html";
}

std::size_t WriteSite(const std::filesystem::path& folder, const Rankings& rankings,
                      const std::vector<TagMachine>& machines)
{
    std::filesystem::create_directories(folder);
    UnsyncedFileCalls calls;
    std::vector<std::string> pages;
    for (std::size_t index = 0; index < rankings.tags.size(); ++index)
        pages.push_back(TagPageName(rankings.tags[index].tag, index + 1));
    platform::ReplaceFileAtomically(folder / "style.css", kStyleSheet, calls);
    for (std::size_t index = 0; index < rankings.tags.size(); ++index)
        platform::ReplaceFileAtomically(folder / pages[index], TagPage(rankings.tags[index], machines), calls);
    platform::ReplaceFileAtomically(folder / "index.html", IndexPage(rankings, machines, pages), calls);
    return pages.size() + 1;
}

} // namespace results
