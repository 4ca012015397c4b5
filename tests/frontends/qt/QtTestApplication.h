#pragma once

#include "ui/Services.h"
#include "frontends/qt/QtMainWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qt_test {

// Records what reaches the error box instead of showing it.
class RecordingErrorBox final : public ui::ErrorBox {
public:
    void ShowError(const std::string& message) override { errors.push_back(message); }
    std::vector<std::string> errors;
};

// Acts once on the widget find yields, as soon as the event loop turns and finds it.
void WhenFound(std::function<QWidget*()> find, std::function<void(QWidget& widget)> act);

// Acts on the next modal dialog once its event loop runs (to read and answer it).
void WhenModalAppears(std::function<void(QWidget& dialog)> act);

// A window model shown in the real window; tests wire the handlers they need.
struct ShownWindow {
    ShownWindow();
    ui::MainWindow model;
    RecordingErrorBox errorBox;
    std::unique_ptr<qt::QtMainWindow> window;

    template <class Widget>
    Widget* Find(const char* name) const
    {
        return window->findChild<Widget*>(QString::fromLatin1(name));
    }
};

// Right-clicks inside the report pane, as a user opens its context menu;
// returns when the menu has closed (WhenFound answers it meanwhile).
void OpenReportMenu(const ShownWindow& shown);

} // namespace qt_test
