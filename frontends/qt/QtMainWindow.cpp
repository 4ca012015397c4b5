/*
 * Turns the window model into Qt widgets and carries events and state between them. BuildWidgets()
 * makes one widget per model control and connects it; a user's action then passes through
 * ForwardUserEvent() to RunHandler(), which runs the model's handler with input blocked and copies
 * the model back to the widgets. The model reaches the window through callbacks, which the
 * destructor clears. The order of the model's components counts twice: parents must come before
 * their children, and tabbing follows it.
 */
#include "frontends/qt/QtMainWindow.h"

#include "ui/DispatchEvent.h"
#include "frontends/qt/ControlWidgets.h"
#include "frontends/qt/Glyphs.h"
#include "frontends/qt/RadioGroupWidget.h"
#include "frontends/qt/ScreenPlacement.h"
#include "frontends/qt/WindowFont.h"
#include "frontends/qt/WindowText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>

namespace qt {

QtMainWindow::QtMainWindow(ui::MainWindow& model, ui::ErrorBox& errorBox)
    : model_(model), errorBox_(errorBox), blocker_(*this)
{
    // Set before the widgets are made, so that they inherit it.
    setFont(WindowFont(model.fontFamily, model.fontPoints));
    resize(ui::MainWindow::kClientWidth, ui::MainWindow::kClientHeight);
    BuildWidgets();
    MirrorModel();
    ApplyTabOrder();
    CenterOnScreen(*this);
    // Last, so that an icon drawn on a thread has had the widgets' time.
    setWindowIcon(ProgramIcon());
    model_.onRepaint = [this] { RepaintNow(); };
}

QtMainWindow::~QtMainWindow()
{
    // The model can outlive the window, and these callbacks hold pointers to the window and its
    // widgets.
    model_.onRepaint = nullptr;
    for (const auto& [control, widget] : widgets_)
        if (auto* button = dynamic_cast<ui::Button*>(control))
            button->caption.onChange = nullptr;
}

void QtMainWindow::BuildWidgets()
{
    QHash<const ui::Control*, QWidget*> created;
    for (ui::Control* control : model_.Components()) {
        // A control listed before its parent would get a null parent here, since value() returns
        // null for a missing key.
        QWidget* parent = control->parent != nullptr ? created.value(control->parent) : this;
        QWidget* widget = CreateControlWidget(*control, parent);
        created.insert(control, widget);
        widgets_.emplace_back(control, widget);
        ConnectEvents(*control, *widget);
    }
}

void QtMainWindow::ConnectEvents(ui::Control& control, QWidget& widget)
{
    switch (control.kind) {
    case ui::ControlKind::SpeedButton:
    case ui::ControlKind::Button:
    case ui::ControlKind::CloseButton:
        connect(static_cast<QAbstractButton*>(&widget), &QAbstractButton::clicked, this,
                [this, &control] { ForwardUserEvent([&control] { control.Click(); }); });
        // Only this button is painted, at once; the rest of the window waits
        // for the model's next repaint.
        static_cast<ui::Button&>(control).caption.onChange = [&control, &widget] {
            MirrorControl(control, widget);
            widget.repaint();
        };
        break;
    case ui::ControlKind::CheckBox: {
        auto& checkBox = static_cast<ui::CheckBox&>(control);
        // The clicked signal comes from the user and not from setChecked(), so copying the model
        // to the box starts no handler.
        connect(static_cast<QCheckBox*>(&widget), &QCheckBox::clicked, this, [this, &checkBox](bool checked) {
            ForwardUserEvent([&checkBox, checked] {
                // Set before Click(), so the handler sees the new state, and inside the forwarded
                // call, so a dropped event leaves the model unchanged.
                checkBox.checked = checked;
                checkBox.Click();
            });
        });
        break;
    }
    case ui::ControlKind::RadioGroup: {
        auto& group = static_cast<ui::RadioGroup&>(control);
        auto& groupWidget = static_cast<RadioGroupWidget&>(widget);
        groupWidget.onUserSelected = [this, &group](int index) {
            ForwardUserEvent([&group, index] { group.SetItemIndex(index); });
        };
        // New buttons are not yet in the tab chain.
        groupWidget.onItemsRebuilt = [this] { ApplyTabOrder(); };
        break;
    }
    case ui::ControlKind::Edit:
        // An edit has no click signal; its mouse releases are watched.
        clickableEdits_.insert(&widget, &control);
        widget.installEventFilter(this);
        break;
    case ui::ControlKind::Panel:
    case ui::ControlKind::Label:
    case ui::ControlKind::RichEdit:
        break;
    }
}

bool QtMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        ui::Control* control = clickableEdits_.value(watched);
        const auto* release = static_cast<QMouseEvent*>(event);
        // An edit counts as clicked when the left button is released over it; a press dragged
        // outside and released there does nothing.
        if (control != nullptr && control->onClick && release->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(release->position().toPoint()))
            ForwardUserEvent([control] { control->Click(); });
    }
    return QWidget::eventFilter(watched, event);
}

void QtMainWindow::ForwardUserEvent(const std::function<void()>& handler)
{
    // Input is held off during a command; anything that slips through still
    // must not start a handler inside another.
    if (blocker_.Blocking())
        return;
    RunHandler(handler);
}

void QtMainWindow::RunHandler(const std::function<void()>& handler)
{
    blocker_.Begin();
    ui::DispatchEvent(errorBox_, handler);
    // Still blocked, so no user input comes between the handler's changes and the widgets showing
    // them.
    MirrorModel();
    blocker_.End();
    // If blocking still holds after End(), the close stays pending for a later run.
    if (!blocker_.Blocking() && closePending_) {
        closePending_ = false;
        close();
    }
}

void QtMainWindow::MirrorModel()
{
    const QString caption = WindowText(model_.ShownCaption());
    // After ShowNotice() the title differs from the caption, so this also takes the notice away.
    if (windowTitle() != caption)
        setWindowTitle(caption);
    for (const auto& [control, widget] : widgets_)
        MirrorControl(*control, *widget);
}

void QtMainWindow::ShowNotice(const std::string& text)
{
    MirrorModel();
    setWindowTitle(WindowText(model_.caption + " - " + text));
    repaint();
    // User input stays queued rather than lost; other window events are handled now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtMainWindow::RepaintNow()
{
    MirrorModel();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtMainWindow::ApplyTabOrder()
{
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* next) {
        if (previous != nullptr)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    // Each stop is linked to the one before: an edit, a group of two buttons and a check box give
    // edit to first, first to second, second to check box. A group's buttons are all linked, so
    // the group can change which one Tab reaches without a new chain.
    for (const auto& [control, widget] : widgets_) {
        if (auto* group = dynamic_cast<RadioGroupWidget*>(widget)) {
            for (QAbstractButton* button : group->Buttons())
                chain(button);
        } else if (widget->focusPolicy() != Qt::NoFocus) {
            chain(widget);
        }
    }
}

void QtMainWindow::closeEvent(QCloseEvent* event)
{
    // RunHandler() repeats the close once the command is over.
    if (blocker_.Blocking()) {
        closePending_ = true;
        event->ignore();
        return;
    }
    event->accept();
    if (onClosed)
        onClosed();
}

} // namespace qt
