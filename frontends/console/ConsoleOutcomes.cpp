#include "frontends/console/ConsoleOutcomes.h"

#include <ostream>
#include <string_view>

namespace console {
namespace {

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
    return {};
}

std::string_view Field(std::string_view line, int index)
{
    for (; index > 0; --index) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return {};
        line.remove_prefix(tab + 1);
    }
    return line.substr(0, line.find('\t'));
}

// A display as the window labels it; empty texts are left out.
void PrintDisplay(std::ostream& err, std::string_view label, const ui::Edit& edit)
{
    if (edit.text.empty())
        return;
    err << label << ": " << edit.text;
    if (const std::string_view colour = ColourName(edit.color); !colour.empty())
        err << " (" << colour << ')';
    err << '\n';
}

void PrintSpreads(const ui::MainWindow& window, std::ostream& err)
{
    PrintDisplay(err, "Bench1", window.SpreadBench1Edit);
    PrintDisplay(err, "Bench2", window.SpreadBench2Edit);
    PrintDisplay(err, "Max Spread [%]", window.MaxSpreadBenchPercentageEdit);
    PrintDisplay(err, "Function Name", window.FunctionNameEdit);
    PrintDisplay(err, "Alignment Bench1", window.AlignSpreadBench1Edit);
    PrintDisplay(err, "Alignment Bench2", window.AlignSpreadBench2Edit);
    PrintDisplay(err, "Alignment Spread [%]", window.AlignMaxSpreadBenchPercentageEdit);
    PrintDisplay(err, "Function Name 1", window.AlignFunctionName1Edit);
    PrintDisplay(err, "Function Name 2", window.AlignFunctionName2Edit);
}

// How many of a walk's lines failed, when it added more than one.
void PrintFailedCount(std::ostream& err, const ui::Button& command, const CommandLines& lines)
{
    if (lines.added > 1)
        err << command.caption << ": " << lines.failed << " of " << lines.added << " lines Failed\n";
}

} // namespace

void CommandLines::Add(const std::string& line)
{
    // "name TAB digit TAB Failed", and a benchmark failure line has its 9999s after that.
    const bool saysFailed = Field(line, 2) == "Failed";
    ++added;
    failed += saysFailed ? 1 : 0;
    lastBenchmarkFailed = saysFailed && !Field(line, 3).empty();
}

void PrintOutcomes(const ui::MainWindow& window, const ui::Control& command, const CommandLines& lines,
                   const std::string& clipboardText, std::ostream& err)
{
    if (&command == &window.ValidateButton || &command == &window.ValidateAllButton) {
        const std::string_view colour = ColourName(window.ValidationEdit.color);
        err << "Validation: " << (window.ValidationEdit.color == ui::colors::Green ? "Passed" : "Failed") << " ("
            << colour << ")\n";
        PrintFailedCount(err, static_cast<const ui::Button&>(command), lines);
    } else if (&command == &window.BenchmarkButton || &command == &window.BenchmarkAllButton ||
               &command == &window.BenchTestButton || &command == &window.SpreadTestButton) {
        if (lines.lastBenchmarkFailed)
            err << "Benchmark: Failed\n";
        else
            PrintDisplay(err, "Benchmark", window.RuntimeEdit);
        PrintFailedCount(err, static_cast<const ui::Button&>(command), lines);
        PrintSpreads(window, err);
    } else if (&command == &window.CleanResultsButton) {
        PrintSpreads(window, err);
    } else if (&command == &window.AlignCheckButton) {
        const ui::Edit& verdict = window.AlignCheckEdit;
        err << "Align Check: " << (verdict.text.empty() ? "no repeated digit" : verdict.text) << " ("
            << ColourName(verdict.color) << ")\n";
    } else if (&command == &window.MaxSpreadBenchPercentageEdit) {
        err << "Copied: " << clipboardText << '\n';
    }
}

} // namespace console
