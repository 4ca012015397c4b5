/*
 * Filters the whole application's events and swallows user input for one window while the nesting
 * depth is above zero. Each Begin needs its End.
 */
#include "frontends/qt/InputBlocker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace qt {
namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

InputBlocker::InputBlocker(QWidget& window) : window_(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void InputBlocker::End()
{
    // Events are processed before the depth drops, while Blocking() still holds; decrementing
    // first would let the waiting clicks and keys through to their handlers.
    if (depth_ == 1)
        QCoreApplication::processEvents();
    --depth_;
}

bool InputBlocker::eventFilter(QObject* receiver, QEvent* event)
{
    // Returning true stops the event here; paint and timer events are not user input and pass.
    return Blocking() && IsUserInput(event->type()) && BelongsToWindow(receiver);
}

// Qt hands input to the native QWindow before the widget inside it, so both kinds of receiver are
// matched.
bool InputBlocker::BelongsToWindow(QObject* receiver) const
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window() == &window_;
    if (auto* window = qobject_cast<QWindow*>(receiver))
        return window == window_.windowHandle();
    return false;
}

} // namespace qt
