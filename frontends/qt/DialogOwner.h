#pragma once

#include <QPointer>
#include <QWidget>

namespace qt {

// The window the dialogs belong to. The services exist before the window
// does, so it is filled in once the window is built.
struct DialogOwner {
    QPointer<QWidget> window;
};

} // namespace qt
