/*
 * Renders a finished real-data run as a plain text table. The winners are found first, because a
 * cell's mark belongs to its text; then every column is built as a list of texts and measured, and
 * only then are the lines written, since padding needs the final widths. Failures and the legend
 * follow the table.
 */
#include "report/RealDataRun.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace report {
namespace {

void Pad(std::ostringstream& out, const std::string& text, std::size_t width, bool right)
{
    // The sizes are unsigned, so the difference is taken only when the text is narrower than its
    // column; otherwise it would wrap to a huge count.
    const std::string padding(width > text.size() ? width - text.size() : 0, ' ');
    out << (right ? padding + text : text + padding);
}

} // namespace

std::string RealDataCellText(const RealDataWorkloadRecord& workload, const RealDataCell& cell)
{
    // Bytes per call over nanoseconds per call: 4096 bytes at a median of 512 ns show as 8.00. A
    // median of zero is shown undivided.
    const double value = workload.longStrings && cell.median > 0 ? workload.bytesPerCall / cell.median : cell.median;
    // Quartiles of 95 and 105 around a median of 100 give 10%.
    const double spread = cell.median > 0 ? (cell.upper - cell.lower) / cell.median * 100 : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f (%.0f%%)", value, spread);
    return text;
}

std::vector<std::optional<std::size_t>> FastestRows(const RealDataRun& run)
{
    std::vector<std::optional<std::size_t>> fastest(run.workloads.size());
    for (std::size_t column = 0; column < run.workloads.size(); ++column)
        for (std::size_t row = 0; row < run.rows.size(); ++row) {
            const RealDataRow& candidate = run.rows[row];
            // A routine that failed has no cells, so the index is checked before the median is
            // read.
            if (candidate.outside || column >= candidate.cells.size())
                continue;
            // The strict comparison leaves a tie with the earlier row.
            if (!fastest[column] || candidate.cells[column].median < run.rows[*fastest[column]].cells[column].median)
                fastest[column] = row;
        }
    return fastest;
}

std::string RealDataTableText(const RealDataRun& run)
{
    const std::vector<std::optional<std::size_t>> fastest = FastestRows(run);
    std::vector<std::vector<std::string>> cells;
    // The empty second name stands beside the units, so the names and each column have the same
    // number of lines: two of heading, then one per row.
    std::vector<std::string> names = {"entry", ""};
    std::vector<std::size_t> widths(run.workloads.size() + 1, 0);
    for (const RealDataRow& row : run.rows)
        names.push_back(row.displayName + (row.outside ? " (outside)" : ""));
    for (const std::string& name : names)
        widths[0] = std::max(widths[0], name.size());
    for (std::size_t column = 0; column < run.workloads.size(); ++column) {
        const RealDataWorkloadRecord& workload = run.workloads[column];
        std::vector<std::string> texts = {workload.name, workload.longStrings ? "bytes/ns" : "ns/call"};
        for (std::size_t row = 0; row < run.rows.size(); ++row)
            texts.push_back(column < run.rows[row].cells.size()
                                ? RealDataCellText(workload, run.rows[row].cells[column]) +
                                      (fastest[column] == row ? "*" : " ")
                                : "-");
        for (const std::string& text : texts)
            widths[column + 1] = std::max(widths[column + 1], text.size());
        cells.push_back(std::move(texts));
    }
    std::ostringstream out;
    for (std::size_t line = 0; line < names.size(); ++line) {
        Pad(out, names[line], widths[0], false);
        for (std::size_t column = 0; column < cells.size(); ++column) {
            out << "  ";
            Pad(out, cells[column][line], widths[column + 1], true);
        }
        out << '\n';
    }
    for (const RealDataRow& row : run.rows)
        if (!row.failure.empty())
            out << row.displayName << ' ' << row.failure << '\n';
    out << "Each figure is the median of " << run.repetitions
        << " repetitions, in brackets the spread between its quartiles; * marks the fastest of a column.\n"
           "An outside row is shown for comparison only: it is not validated and never the fastest.\n";
    return out.str();
}

} // namespace report
