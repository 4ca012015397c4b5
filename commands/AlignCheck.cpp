/*
 * Fills the report pane and then judges it: a first pass selects each list entry and appends its
 * alignment line, and a second parses every line the pane then holds, earlier ones included, and
 * looks for repeated digits. Grouping goes by guest flag and algorithm name together. The parsed
 * fields are views, so the text they point to must outlive them.
 */
#include "commands/AlignCheck.h"

#include "report/ReportLines.h"
#include "registry/CandidateRegistry.h"
#include "registry/GuestEntries.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace commands {
namespace {

// The most copies of one algorithm whose digits are compared per line.
constexpr std::size_t kSlotCount = 4;

struct AlignmentField {
    std::string_view algorithmName;
    // A guest's lines form an algorithm of their own, whatever its name.
    bool guest;
    std::string_view digit;

    bool SameAlgorithm(const AlignmentField& other) const
    {
        return guest == other.guest && algorithmName == other.algorithmName;
    }
};

// Align Check's grouping of a line; a guest's keeps its whole name.
AlignmentField ReadAlignmentField(std::string_view line)
{
    const std::string_view displayName = report::DisplayName(line);
    const bool guest = registry::IsGuestName(displayName);
    return {guest ? displayName : report::AlignCheckAlgorithmName(line), guest, report::LineAlignmentDigit(line)};
}

// Empty slots match nothing, whether unfilled or from a line without a digit: {"4", "8", "4", ""}
// repeats, {"4", "", "", ""} does not.
bool SlotsRepeatADigit(const std::array<std::string_view, kSlotCount>& slots)
{
    for (std::size_t first = 0; first < kSlotCount; ++first)
        for (std::size_t second = first + 1; second < kSlotCount; ++second)
            if (!slots[first].empty() && slots[first] == slots[second])
                return true;
    return false;
}

} // namespace

void AlignCheckButtonClick(ui::MainWindow& window)
{
    window.AlignCheckEdit.text.clear();
    window.AlignCheckEdit.color = ui::colors::Green;
    window.Repaint();

    ui::RadioGroup& list = window.FunctionSelectionRadioGroup;
    const int count = static_cast<int>(list.items.size());
    for (int index = 0; index < count; ++index) {
        // The digit lookup takes no index, so the entry must be selected first; the last entry
        // stays selected afterwards.
        list.SetItemIndex(index);
        const char digit = registry::CurrentAlignmentDigit();
        window.ReportRichEdit.AddLine(report::AlignmentLine(list.SelectedItem(), digit));
    }

    std::vector<AlignmentField> fields;
    for (const std::string& line : window.ReportRichEdit.AllLines())
        fields.push_back(ReadAlignmentField(line));
    // Each line opens its own window of up to four, so digits 0, 4, 8, c, 0 pass: the fifth never
    // meets the first. There is no early exit, hence a later repeat overwrites an earlier name.
    for (std::size_t line = 0; line < fields.size(); ++line) {
        std::array<std::string_view, kSlotCount> slots{fields[line].digit};
        std::size_t filled = 1;
        for (std::size_t later = line + 1; later < fields.size() && filled < kSlotCount; ++later)
            if (fields[later].SameAlgorithm(fields[line]))
                slots[filled++] = fields[later].digit;
        if (SlotsRepeatADigit(slots)) {
            window.AlignCheckEdit.text = fields[line].algorithmName;
            window.AlignCheckEdit.color = ui::colors::Red;
        }
    }
}

} // namespace commands
