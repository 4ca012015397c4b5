/*
 * Turns the lines of a finished run into the closing text written on err. Both summaries walk the
 * lines once, let the report readers decide which of them count and pass over the rest. The
 * benchmark summary then sorts the figures and prints the fastest, while the validation summary
 * tallies verdicts and prints the names that failed. Entry names and the result file's path go
 * through TerminalText on the way out.
 */
#include "frontends/console/RunSummary.h"

#include "frontends/console/TerminalText.h"
#include "report/ReportLines.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>

namespace console {
namespace {

constexpr std::size_t kFastestShown = 5;

void PrintResultFile(const std::string& resultFile, std::ostream& err)
{
    if (!resultFile.empty())
        err << "Result file: " << TerminalText(resultFile) << '\n';
}

// "0.57": a ratio with two decimals and the locale's separator.
std::string Ratio(double ratio, char decimalSeparator)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    std::string written(text);
    std::replace(written.begin(), written.end(), '.', decimalSeparator);
    return written;
}

} // namespace

void PrintBenchmarkSummary(const std::vector<std::string>& lines, const std::string& resultFile,
                           char decimalSeparator, std::ostream& err)
{
    std::vector<report::ResultFigures> results;
    std::optional<std::int32_t> reference;
    int failed = 0;
    for (const std::string& line : lines) {
        if (report::IsBenchmarkFailureLine(line))
            ++failed;
        const std::optional<report::ResultFigures> figures = report::ReadResultLine(line);
        if (!figures)
            continue;
        results.push_back(*figures);
        // The first line that carries the reference's name sets the divisor; a later duplicate is
        // still ranked but does not change it.
        if (figures->displayName == report::kReferenceName && !reference)
            reference = figures->total;
    }
    // Stable, so entries with equal totals keep the order of their lines.
    std::stable_sort(results.begin(), results.end(),
                     [](const report::ResultFigures& a, const report::ResultFigures& b) { return a.total < b.total; });
    // With three results all three are shown; with none the heading reads "0 of 0" and both loops
    // below are skipped.
    const std::size_t shown = std::min(kFastestShown, results.size());
    err << "Benchmark All: the fastest " << shown << " of " << results.size() << " timed entries";
    if (failed > 0)
        err << " (" << failed << " failed)";
    err << (reference ? ", total and ratio to " + std::string(report::kReferenceName) + "'s " +
                            std::to_string(*reference) + ":\n"
                      : ", total:\n");
    // Widths come from the shown rows only, so a long name further down does not widen the table.
    std::size_t nameWidth = 0;
    std::size_t totalWidth = 0;
    for (std::size_t rank = 0; rank < shown; ++rank) {
        nameWidth = std::max(nameWidth, results[rank].displayName.size());
        totalWidth = std::max(totalWidth, std::to_string(results[rank].total).size());
    }
    for (std::size_t rank = 0; rank < shown; ++rank) {
        const report::ResultFigures& entry = results[rank];
        const std::string total = std::to_string(entry.total);
        // Pads so that the totals end in one column: with nameWidth 12, totalWidth 4, an
        // 8-character name and total 950, 12 - 8 + 2 + 4 - 3 gives 7 spaces. Neither subtraction
        // can wrap, since both widths are maxima over these same rows.
        err << "  " << rank + 1 << ". " << TerminalText(std::string(entry.displayName))
            << std::string(nameWidth - entry.displayName.size() + 2 + totalWidth - total.size(), ' ') << total;
        // A reference total of 0 would divide by zero, so the ratio is left out. The cast keeps
        // the fraction: 570 against 1000 gives 0.57, not 0.
        if (reference && *reference > 0)
            err << "  " << Ratio(static_cast<double>(entry.total) / *reference, decimalSeparator);
        err << '\n';
    }
    err << "Totals: the three workloads' times added, in units of 3 to 4 ms; lower is faster.\n";
    if (reference)
        err << "Ratio: the total divided by " << report::kReferenceName << "'s; below 1 is faster.\n";
    PrintResultFile(resultFile, err);
}

void PrintValidationSummary(const std::vector<std::string>& lines, const std::string& resultFile, std::ostream& err)
{
    int passed = 0;
    std::vector<std::string> failed;
    for (const std::string& line : lines) {
        // No value means the line holds no verdict; it counts neither as passed nor as failed, so
        // the total below is the sum of the two.
        const std::optional<bool> verdict = report::ReadValidationVerdict(line);
        if (!verdict)
            continue;
        if (*verdict)
            ++passed;
        else
            failed.push_back(std::string(report::DisplayName(line)));
    }
    err << "Validate All: " << passed << " of " << passed + failed.size() << " entries passed, " << failed.size() << " failed"
        << (failed.empty() ? ".\n" : ":\n");
    for (const std::string& name : failed)
        err << "  " << TerminalText(name) << '\n';
    PrintResultFile(resultFile, err);
}

} // namespace console
