#pragma once

#include "platform/Locale.h"
#include "ui/MainWindow.h"

namespace commands {

// Clean Results: keeps the first line of every display name, then runs both
// spread analyses. Errors from the analyses propagate.
void CleanResultsButtonClick(ui::MainWindow& window, const platform::Locale& locale);

} // namespace commands
