#pragma once

#include "ui/Services.h"

#include <exception>
#include <string>

namespace ui {

// Runs an event handler the way the desktop toolkit does: an error that
// leaves it is shown in the error box and the program goes on. Returns false
// when an error was shown.
template <class Handler>
bool DispatchEvent(ErrorBox& errorBox, Handler&& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        errorBox.ShowError(error.what());
    } catch (...) {
        errorBox.ShowError("Unknown error");
    }
    return false;
}

} // namespace ui
