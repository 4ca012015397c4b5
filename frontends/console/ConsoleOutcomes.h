#pragma once

#include "ui/MainWindow.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace console {

// The report lines a command added, as far as its outcome needs them.
struct CommandLines {
    int added = 0;
    // Validation lines and benchmark failure lines that say "Failed".
    int failed = 0;
    // True when the last line added is a benchmark failure line.
    bool lastBenchmarkFailed = false;
    // Every line added, in order.
    std::vector<std::string> lines;

    void Add(const std::string& line);
};

// Which spread groups of the window show any text.
struct ShownDisplays {
    bool spread = false;
    bool alignment = false;
};

ShownDisplays DisplaysShown(const ui::MainWindow& window);

// Prints on err, one line each labelled as the window labels it, what the
// command put into the window's displays: verdicts with their colour,
// RuntimeEdit, the spread and alignment-spread displays (also when the
// command emptied them: before is what they showed until then), Align
// Check's verdict and the name it found, the copied text. Commands that fill
// no display print nothing.
void PrintOutcomes(const ui::MainWindow& window, const ui::Control& command, const CommandLines& lines,
                   const ShownDisplays& before, const std::string& clipboardText, std::ostream& err);

} // namespace console
