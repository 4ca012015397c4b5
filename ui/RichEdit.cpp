/*
 * Keeps the report's records and their text in two parallel vectors, where one index names a
 * record and its line. Add is the single way in, and AddLine goes through it; deleting, exchanging
 * and clearing treat both vectors alike. Appending tells onLineAdded, while the other edits tell
 * onLinesChanged through Changed.
 */
#include "ui/RichEdit.h"

#include "platform/AtomicFile.h"

#include <stdexcept>

namespace ui {

void RichEdit::Add(report::ReportEntry entry)
{
    std::string line = report::ReportLineOf(entry);
    if (!report::ReadsBack(entry))
        entry = report::ReportEntryOf(line);
    entries_.push_back(std::move(entry));
    lines_.push_back(std::move(line));
    // Told last, when the record and its line are both stored.
    if (onLineAdded)
        onLineAdded(lines_.back());
}

void RichEdit::AddLine(std::string_view text)
{
    Add(report::ReportEntryOf(text));
}

const std::string& RichEdit::Line(int index) const
{
    return lines_[Checked(index)];
}

void RichEdit::DeleteLine(int index)
{
    // Checked throws before either vector is touched, so a bad index leaves records and lines
    // matched.
    const auto place = static_cast<std::ptrdiff_t>(Checked(index));
    entries_.erase(entries_.begin() + place);
    lines_.erase(lines_.begin() + place);
    Changed();
}

void RichEdit::ExchangeLines(int first, int second)
{
    std::swap(entries_[Checked(first)], entries_[Checked(second)]);
    std::swap(lines_[Checked(first)], lines_[Checked(second)]);
    Changed();
}

void RichEdit::Clear()
{
    entries_.clear();
    lines_.clear();
    Changed();
}

void RichEdit::SaveToFile(const std::filesystem::path& path) const
{
    std::string content;
    for (const std::string& line : lines_) {
        content += line;
        content += "\r\n";
    }
    platform::SaveFile(path, content);
}

std::size_t RichEdit::Checked(int index) const
{
    if (index < 0 || index >= LineCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return static_cast<std::size_t>(index);
}

void RichEdit::Changed() const
{
    if (onLinesChanged)
        onLinesChanged();
}

} // namespace ui
