/*
 * Counts a command's report lines and, once it has ended, turns the window's displays into
 * labelled lines on the error stream. The session feeds Add as lines arrive and takes
 * DisplaysShown before the command runs. PrintOutcomes then gets both, compares the command's
 * address with the window's controls to choose what to print, and reads the displays as the
 * command left them. A control that matches no branch prints nothing.
 */
#include "frontends/console/ConsoleOutcomes.h"

#include "report/ReportLines.h"

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string_view>

namespace console {
namespace {

constexpr char kEmpty[] = "(empty)";

// The colour names of the window's verdicts; other colours carry none.
std::string_view ColourName(const ui::Color& color)
{
    if (color == ui::colors::Green)
        return "green";
    if (color == ui::colors::Yellow)
        return "yellow";
    if (color == ui::colors::Red)
        return "red";
    if (color == ui::colors::Blue)
        return "blue";
    // An empty name makes PrintDisplay leave out the brackets.
    return {};
}

// A display as the window labels it; a display left empty says so.
void PrintDisplay(std::ostream& err, std::string_view label, const ui::Edit& edit)
{
    err << label << ": " << (edit.text.empty() ? kEmpty : edit.text);
    // A green display holding 12.5 prints "label: 12.5 (green)". An empty one prints "label:
    // (empty)" whatever its colour, since a colour without text would tell nothing.
    if (const std::string_view colour = ColourName(edit.color); !colour.empty() && !edit.text.empty())
        err << " (" << colour << ')';
    err << '\n';
}

bool AnyText(std::initializer_list<const ui::Edit*> displays)
{
    for (const ui::Edit* display : displays)
        if (!display->text.empty())
            return true;
    return false;
}

// The two spread groups, each under the window's labels; a group is printed
// when it shows something or showed something before the command emptied it.
// The alignment group's Bench1/Bench2 labels repeat the spread group's, so
// they are told apart by the group's name.
void PrintSpreads(const ui::MainWindow& window, const ShownDisplays& before, std::ostream& err)
{
    // Taken after the command, so it can differ from before. If before.spread is true and
    // now.spread is false, the command emptied the group, and its four lines each say "(empty)";
    // if both are false, the group is skipped.
    const ShownDisplays now = DisplaysShown(window);
    if (before.spread || now.spread) {
        PrintDisplay(err, window.Label3.caption, window.SpreadBench1Edit);
        PrintDisplay(err, window.Label4.caption, window.SpreadBench2Edit);
        PrintDisplay(err, window.Label5.caption, window.MaxSpreadBenchPercentageEdit);
        PrintDisplay(err, window.Label6.caption, window.FunctionNameEdit);
    }
    if (before.alignment || now.alignment) {
        PrintDisplay(err, "Alignment " + window.Label10.caption, window.AlignSpreadBench1Edit);
        PrintDisplay(err, "Alignment " + window.Label11.caption, window.AlignSpreadBench2Edit);
        PrintDisplay(err, window.Label7.caption, window.AlignMaxSpreadBenchPercentageEdit);
        PrintDisplay(err, window.Label8.caption, window.AlignFunctionName1Edit);
        PrintDisplay(err, window.Label9.caption, window.AlignFunctionName2Edit);
    }
}

// How many of a walk's lines failed, when it added more than one.
void PrintFailedCount(std::ostream& err, const ui::Button& command, const CommandLines& lines)
{
    // A single line needs no count, because its own verdict is already printed. Two failures in a
    // walk of forty lines give "2 of 40 lines Failed" after the button's caption.
    if (lines.added > 1)
        err << command.caption << ": " << lines.failed << " of " << lines.added << " lines Failed\n";
}

} // namespace

void CommandLines::Add(const std::string& line)
{
    // Holds no value for a line without a verdict, which is why the sum below tests both that it
    // is set and that it is false.
    const std::optional<bool> passed = report::ReadValidationVerdict(line);
    // Overwritten by each line, so a later good line clears it, while failed keeps the earlier
    // failure.
    lastBenchmarkFailed = report::IsBenchmarkFailureLine(line);
    ++added;
    lines.push_back(line);
    // The conditional applies to the whole "or" expression, so a line that met both tests would
    // still count once.
    failed += (passed && !*passed) || lastBenchmarkFailed ? 1 : 0;
}

ShownDisplays DisplaysShown(const ui::MainWindow& window)
{
    // The order follows the fields of ShownDisplays: the spread group first, then the alignment
    // group. One filled display is enough to mark its group as shown.
    return {AnyText({&window.SpreadBench1Edit, &window.SpreadBench2Edit, &window.MaxSpreadBenchPercentageEdit,
                     &window.FunctionNameEdit}),
            AnyText({&window.AlignSpreadBench1Edit, &window.AlignSpreadBench2Edit,
                     &window.AlignMaxSpreadBenchPercentageEdit, &window.AlignFunctionName1Edit,
                     &window.AlignFunctionName2Edit})};
}

void PrintOutcomes(const ui::MainWindow& window, const ui::Control& command, const CommandLines& lines,
                   const ShownDisplays& before, const std::string& clipboardText, std::ostream& err)
{
    // Controls are told apart by address, so command has to be a member of this same window; a
    // copy would match no branch.
    if (&command == &window.ValidateButton || &command == &window.ValidateAllButton) {
        const std::string_view colour = ColourName(window.ValidationEdit.color);
        err << window.Label1.caption << ": " << (window.ValidationEdit.color == ui::colors::Green ? "Passed" : "Failed")
            << " (" << colour << ")\n";
        // The cast down to Button relies on the branch having just matched one of the window's
        // buttons.
        PrintFailedCount(err, static_cast<const ui::Button&>(command), lines);
    } else if (&command == &window.BenchmarkButton || &command == &window.BenchmarkAllButton ||
               &command == &window.BenchTestButton || &command == &window.SpreadTestButton) {
        // Looks at the last line alone: a walk whose last entry failed prints "Failed" in place of
        // the runtime, while a failure earlier in the walk shows up in the count below.
        if (lines.lastBenchmarkFailed)
            err << window.Label2.caption << ": Failed\n";
        else
            PrintDisplay(err, window.Label2.caption, window.RuntimeEdit);
        PrintFailedCount(err, static_cast<const ui::Button&>(command), lines);
        PrintSpreads(window, before, err);
    } else if (&command == &window.CleanResultsButton) {
        // After cleaning, the displays alone could not tell what was removed; before lets the
        // emptied groups still be printed.
        PrintSpreads(window, before, err);
    } else if (&command == &window.AlignCheckButton) {
        const ui::Edit& verdict = window.AlignCheckEdit;
        err << "Align Check: " << (verdict.text.empty() ? "no repeated digit" : verdict.text) << " ("
            << ColourName(verdict.color) << ")\n";
    } else if (&command == &window.MaxSpreadBenchPercentageEdit) {
        if (clipboardText.empty())
            err << "Copied: nothing, " << window.Label5.caption << " is empty\n";
        else
            err << "Copied: " << clipboardText << '\n';
    }
}

} // namespace console
