/*
 * Sorts the report pane by the figure ending each line and finds the widest spread between
 * comparable result lines. The pane's text is the only input: ReadTotals picks out the Benchmark
 * lines, and ShowSpread and ShowAlignmentSpread then compare them pair by pair, writing each new
 * widest pair to the window's edits. The totals are views into the pane's text, so the pane must
 * not be changed between the reading and the end of an analysis.
 */
#include "commands/ReportAnalysis.h"

#include "candidates/EntryAlgorithm.h"
#include "registry/GuestEntries.h"
#include "report/ReportLines.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace commands {

// Unqualified, so that they read plainly beside the pane called report here.
using report::DisplayName;
using report::LastField;
using report::ReadDecimal;
using report::TotalText;

namespace {

// Finds out first whether the name is a guest's, so that callers can compare algorithms from
// display names alone.
std::string_view AlgorithmOf(std::string_view displayName)
{
    return candidates::AlgorithmOf(displayName, registry::IsGuestName(displayName));
}

// A line of an alignment copy: one of an algorithm's copies, never a guest's.
bool IsAlignmentCopy(std::string_view displayName)
{
    return AlgorithmOf(displayName) != displayName;
}

constexpr double kYellowAbove = 1.0;
constexpr double kRedAbove = 3.0;

// What the spread analyses read of each line, taken once: the pane does not
// change while they run.
struct LineTotal {
    std::string_view displayName;
    std::string_view totalText;
    double value;
};

// The lines of Benchmark runs, in pane order.
std::vector<LineTotal> ReadTotals(const ui::RichEdit& report, char decimalSeparator)
{
    std::vector<LineTotal> totals;
    totals.reserve(report.AllLines().size());
    for (const std::string& line : report.AllLines()) {
        if (!report::ReadResultLine(line) && !report::IsBenchmarkFailureLine(line))
            continue;
        const std::string_view totalText = TotalText(line);
        // A total that does not read as a number counts as 0. Two such lines with the same name
        // have a mean of 0, so Spread throws for them.
        totals.push_back({DisplayName(line), totalText, ReadDecimal(totalText, decimalSeparator).value_or(0.0)});
    }
    return totals;
}

ui::Color SpreadColor(double spread)
{
    // The higher limit has to be tested first, as whatever exceeds it exceeds the lower one too.
    if (spread > kRedAbove)
        return ui::colors::Red;
    if (spread > kYellowAbove)
        return ui::colors::Yellow;
    return ui::colors::Green;
}

} // namespace

double Spread(double x, double y)
{
    const double mean = (x + y) / 2;
    // With a mean of 0, x equals y only if both are 0; a pair such as 5 and -5 gets the other
    // message.
    if (mean == 0)
        throw std::domain_error(x == y ? "Invalid floating point operation" : "Floating point division by zero");
    // For 100 and 103 the mean is 101.5, so the spread is 300 / 101.5, about 2.96.
    return 100 * std::fabs(x - y) / mean;
}

void SortReport(ui::RichEdit& report, const platform::Locale& locale)
{
    // The places of the lines that sort, and their values in the same order.
    std::vector<int> places;
    std::vector<double> values;
    for (int i = 0; i < report.LineCount(); ++i) {
        // Align Check's lines end in a digit that is no figure: they stay in their list.
        if (report::IsAlignmentLine(report.Line(i)))
            continue;
        if (const std::optional<double> value = ReadDecimal(LastField(report.Line(i)), locale.DecimalSeparator())) {
            places.push_back(i);
            values.push_back(*value);
        }
    }
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t k = 0; k + 1 < places.size(); ++k) {
            // Strictly less: exchanging equal values would lose their order and keep the loop
            // running for ever.
            if (values[k + 1] < values[k]) {
                report.ExchangeLines(places[k], places[k + 1]);
                // The values move along with their lines, while places stays as it is because it
                // holds positions, not lines.
                std::swap(values[k], values[k + 1]);
                exchanged = true;
            }
        }
    }
}

void ClearSpreadDisplays(ui::MainWindow& window)
{
    window.SpreadBench1Edit.text.clear();
    window.SpreadBench2Edit.text.clear();
    window.FunctionNameEdit.text.clear();
    window.MaxSpreadBenchPercentageEdit.text.clear();
    // ShowSpread grades this edit by colour, so clearing the text alone would leave the old grade
    // standing.
    window.MaxSpreadBenchPercentageEdit.color = ui::colors::InfoBackground;
}

void ClearAlignmentSpreadDisplays(ui::MainWindow& window)
{
    window.AlignSpreadBench1Edit.text.clear();
    window.AlignSpreadBench2Edit.text.clear();
    window.AlignMaxSpreadBenchPercentageEdit.text.clear();
    window.AlignFunctionName1Edit.text.clear();
    window.AlignFunctionName2Edit.text.clear();
}

namespace {

void ShowSpread(ui::MainWindow& window, const std::vector<LineTotal>& totals, const platform::Locale& locale)
{
    if (totals.size() < 2)
        return;
    // Cleared before the search, so if no two lines share a name the display ends up empty rather
    // than showing an earlier result.
    ClearSpreadDisplays(window);
    double largest = 0;
    for (std::size_t i = 0; i + 1 < totals.size(); ++i) {
        for (std::size_t j = i + 1; j < totals.size(); ++j) {
            if (totals[i].displayName != totals[j].displayName)
                continue;
            // If this throws, the display keeps the widest pair found up to then.
            const double spread = Spread(totals[i].value, totals[j].value);
            // Only a smaller spread is passed over, so a pair of equal totals still shows, as 0 in
            // green, though largest starts at 0.
            if (spread < largest)
                continue;
            largest = spread;
            window.SpreadBench1Edit.text = totals[i].totalText;
            window.SpreadBench2Edit.text = totals[j].totalText;
            window.MaxSpreadBenchPercentageEdit.text = platform::FormatOneDecimal(spread, locale.DecimalSeparator());
            window.FunctionNameEdit.text = totals[i].displayName;
            window.MaxSpreadBenchPercentageEdit.color = SpreadColor(spread);
            window.Repaint();
        }
    }
}

void ShowAlignmentSpread(ui::MainWindow& window, const std::vector<LineTotal>& totals, const platform::Locale& locale)
{
    if (totals.size() < 2)
        return;
    ClearAlignmentSpreadDisplays(window);
    double largest = 0;
    for (std::size_t i = 0; i + 1 < totals.size(); ++i) {
        if (!IsAlignmentCopy(totals[i].displayName))
            continue;
        for (std::size_t j = i + 1; j < totals.size(); ++j) {
            // Display names need not differ: two lines of the same copy share an algorithm and are
            // compared as well.
            if (!IsAlignmentCopy(totals[j].displayName) ||
                AlgorithmOf(totals[i].displayName) != AlgorithmOf(totals[j].displayName))
                continue;
            const double spread = Spread(totals[i].value, totals[j].value);
            // Unlike in ShowSpread, a tie is passed over. For totals 100, 102 and 102 the first
            // two lines give about 1.98 and stay, though the first and third are just as far
            // apart.
            if (spread <= largest)
                continue;
            largest = spread;
            window.AlignSpreadBench1Edit.text = totals[i].totalText;
            window.AlignSpreadBench2Edit.text = totals[j].totalText;
            window.AlignMaxSpreadBenchPercentageEdit.text = platform::FormatOneDecimal(spread, locale.DecimalSeparator());
            window.AlignFunctionName1Edit.text = totals[i].displayName;
            window.AlignFunctionName2Edit.text = totals[j].displayName;
            window.Repaint();
        }
    }
}

} // namespace

void AnalyseSpread(ui::MainWindow& window, const platform::Locale& locale)
{
    ShowSpread(window, ReadTotals(window.ReportRichEdit, locale.DecimalSeparator()), locale);
}

void AnalyseAlignmentSpread(ui::MainWindow& window, const platform::Locale& locale)
{
    ShowAlignmentSpread(window, ReadTotals(window.ReportRichEdit, locale.DecimalSeparator()), locale);
}

void AnalyseSpreads(ui::MainWindow& window, const platform::Locale& locale)
{
    // One reading serves both analyses, since they write to the edits and leave the report's lines
    // alone.
    const std::vector<LineTotal> totals = ReadTotals(window.ReportRichEdit, locale.DecimalSeparator());
    // If this throws, the alignment displays are not even cleared and keep their earlier contents.
    ShowSpread(window, totals, locale);
    ShowAlignmentSpread(window, totals, locale);
}

} // namespace commands

