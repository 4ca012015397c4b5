/*
 * Keeps the report's lines and tells listeners of changes once lines_ holds the new state: an
 * appended line goes to onLineAdded, any other edit to onLinesChanged.
 */
#include "ui/RichEdit.h"

#include "platform/AtomicFile.h"

#include <stdexcept>

namespace ui {

void RichEdit::AddLine(std::string text)
{
    lines_.push_back(std::move(text));
    if (onLineAdded)
        onLineAdded(lines_.back());
}

const std::string& RichEdit::Line(int index) const
{
    return lines_[Checked(index)];
}

void RichEdit::DeleteLine(int index)
{
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(Checked(index)));
    Changed();
}

void RichEdit::ExchangeLines(int first, int second)
{
    // Both indexes are checked before the swap, so a bad one throws with the lines untouched and
    // no notice sent.
    std::swap(lines_[Checked(first)], lines_[Checked(second)]);
    Changed();
}

void RichEdit::Clear()
{
    lines_.clear();
    Changed();
}

void RichEdit::SaveToFile(const std::filesystem::path& path) const
{
    // The text is put together in memory and handed over in one call; without lines it is empty.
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
