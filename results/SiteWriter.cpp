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
        return Cell("none (" + NoWinnerReason(tag) + ")") + Cell("") + Cell("");
    return Cell(tag.winner->algorithm) + Cell(tag.winner->displayName) +
           Cell(WinnerKind(*tag.winner), tag.winner->clear ? "clear" : nullptr);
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
            "algorithm that passed validation there: <span class=\"clear\">clear</span> when the Mann-Whitney U "
            "test over its and the runner-up's per-run ratios gives p &lt; 0.05, close otherwise, too few runs when "
            "either has fewer than 4. Over all tags, algorithms that passed validation on every tag rank first.</p>\n";
    body += "<h2 id=\"overall\">Ranking over all machine tags</h2>\n<table>\n";
    body += HeaderRow({"rank", "algorithm", "geometric mean ratio", "tags", "wins", "validation"});
    std::vector<ChartBar> bars;
    std::size_t place = 0;
    for (const OverallRank& rank : rankings.overall) {
        body += "<tr>" + Cell(std::to_string(++place), "number") + Cell(rank.algorithm) +
                Cell(RatioText(rank.geometricMean), "number") + Cell(std::to_string(rank.tags), "number") +
                Cell(std::to_string(rank.wins), "number") +
                Cell(OverallValidationText(rank), rank.PassedEverywhere() ? "passed" : "failed") + "</tr>\n";
        bars.push_back({rank.algorithm, rank.geometricMean,
                        rank.PassedEverywhere() ? Validation::NotValidated : Validation::Failed});
    }
    body += "</table>\n";
    if (!bars.empty())
        body += RatioChartSvg(bars, "Geometric mean ratio over all machine tags");
    body += "<h2 id=\"machines\">Machines and winners</h2>\n<table>\n";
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
                EscapeMarkup(tag.tag) + "</a></td>" + Cell(std::to_string(runs), "number") + WinnerCells(tag) +
                "</tr>\n";
    }
    body += "</table>\n";
    return Page("StrIComp results from many machines", "style.css", body);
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
                EscapeMarkup(tag.winner->displayName) + "), " + WinnerKind(*tag.winner) +
                (tag.winner->runnerUp ? " (" + EscapeMarkup(LeadText(*tag.winner)) + ")" : "");
    else
        body += "none (" + EscapeMarkup(NoWinnerReason(tag)) + ")";
    body += ".</p>\n<h2>Ranking</h2>\n<table>\n";
    body += HeaderRow({"rank", "algorithm", "fastest copy", "ratio", "runs", "validation", "alignment spread"});
    std::vector<ChartBar> bars;
    std::size_t place = 0;
    for (const AlgorithmRank& rank : tag.algorithms) {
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
    return Page("Machine " + tag.tag, "style.css", body);
}

} // namespace

std::string TagPageName(const std::string& tag)
{
    constexpr std::size_t kLongestPlainTag = 64;
    const bool plain =
        !tag.empty() && tag.size() <= kLongestPlainTag && std::all_of(tag.begin(), tag.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        });
    if (plain)
        return "tag_" + tag + ".html";
    // Any other tag: its first plain bytes, then a hash of all of it, so that two tags never share a page.
    std::string name = "tagx_";
    for (const char c : tag.substr(0, kLongestPlainTag)) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        name += keep ? c : '_';
    }
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const unsigned char byte : tag) {
        hash ^= byte;
        hash *= 0x100000001B3ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return name + "_" + hex + ".html";
}

std::size_t WriteSite(const std::filesystem::path& folder, const Rankings& rankings,
                      const std::vector<TagMachine>& machines)
{
    std::vector<std::string> pages;
    for (const TagRanking& tag : rankings.tags)
        pages.push_back(TagPageName(tag.tag));
    std::map<std::string, std::string> files;
    files.emplace("style.css", kStyleSheet);
    for (std::size_t index = 0; index < rankings.tags.size(); ++index)
        files.emplace(pages[index], TagPage(rankings.tags[index], machines));
    files.emplace("index.html", IndexPage(rankings, machines, pages));
    PublishSiteFolder(folder, files);
    return pages.size() + 1;
}

} // namespace results
