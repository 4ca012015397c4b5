#pragma once

#include "ui/MainWindow.h"

namespace commands {

// Align Check: selects every entry of FunctionSelectionRadioGroup in turn and
// appends its alignment line, then shows on red the algorithm name of the
// last line whose first four same-algorithm lines (itself included) repeat
// an alignment digit; empty on green otherwise.
void AlignCheckButtonClick(ui::MainWindow& window);

} // namespace commands
