#pragma once

#include "ui/MainWindow.h"
#include "ui/Services.h"
#include "frontends/qt/InputBlocker.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace qt {

// The real main window, built from the window model and mirroring it. The
// model is the truth: widgets are refreshed from it after every handler and
// whenever it asks to be repainted. User events go to the model controls'
// Click(), errors that leave a handler to the error box.
class QtMainWindow : public QWidget {
public:
    QtMainWindow(ui::MainWindow& model, ui::ErrorBox& errorBox);
    ~QtMainWindow() override;
    QtMainWindow(const QtMainWindow&) = delete;
    QtMainWindow& operator=(const QtMainWindow&) = delete;

    // Runs a handler as a command: user input to the window is held off, an
    // error is shown in the error box, the widgets are refreshed afterwards,
    // and a close asked for meanwhile happens once the command has returned.
    void RunHandler(const std::function<void()>& handler);

    // True while a handler runs.
    bool CommandRunning() const { return blocker_.Blocking(); }

    // Refreshes every widget and the caption from the model.
    void MirrorModel();

    // Shows a notice after the caption until the next refresh, and paints
    // it at once, while a command waits.
    void ShowNotice(const std::string& text);

    // Told when the window has closed.
    std::function<void()> onClosed;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWidgets();
    void ForwardUserEvent(const std::function<void()>& handler);
    void ConnectEvents(ui::Control& control, QWidget& widget);
    void ApplyTabOrder();
    // The model's Repaint(): show the state now and let the window system's
    // non-input events through, so a long command does not look hung.
    void RepaintNow();

    ui::MainWindow& model_;
    ui::ErrorBox& errorBox_;
    InputBlocker blocker_;
    bool closePending_ = false;
    std::vector<std::pair<ui::Control*, QWidget*>> widgets_;
    QHash<QObject*, ui::Control*> clickableEdits_;
};

} // namespace qt
