#pragma once

#include "report/ReportEntry.h"
#include "ui/Controls.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ui {

// The report pane: a read-only store of the records of the runs it shows,
// one per line, with paragraph tab stops. Every command appends a record;
// the analyses reorder and prune them. Its text is the records' lines
// (report::ReportLineOf), kept beside them.
class RichEdit : public Control {
public:
    RichEdit(std::string name, Bounds bounds) : Control(ControlKind::RichEdit, std::move(name), bounds) {}

    // Appends a record. One whose line would read back as another (see
    // report::ReadsBack) is kept as what its line says.
    void Add(report::ReportEntry entry);
    // Appends a line, kept as the record it is the line of (report::ReportEntryOf).
    void AddLine(std::string_view text);
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The line at index, counted from 0; throws std::out_of_range outside the lines.
    const std::string& Line(int index) const;
    void DeleteLine(int index);
    void ExchangeLines(int first, int second);
    const std::vector<std::string>& AllLines() const { return lines_; }
    // The records, in the order of their lines.
    const std::vector<report::ReportEntry>& Entries() const { return entries_; }
    void Clear();

    // Writes every line, each ended by CR LF, replacing the file atomically
    // (a FIFO or character device is written in place). Throws
    // std::system_error when it cannot be written.
    void SaveToFile(const std::filesystem::path& path) const;

    // Tab stops in points from the left edge of the text.
    std::vector<double> tabStopsPoints;
    bool readOnly = true;

    // Told of every appended line (the console prints them as they come).
    std::function<void(const std::string&)> onLineAdded;
    // Told whenever the lines change in any other way.
    std::function<void()> onLinesChanged;

private:
    std::size_t Checked(int index) const;
    void Changed() const;

    std::vector<report::ReportEntry> entries_;
    std::vector<std::string> lines_;
};

} // namespace ui
