#pragma once

#include <QObject>

class QWidget;

namespace qt {

// Keeps the user's input away from one window while a command runs in it.
// Commands run on the GUI thread and may let the event loop turn (to
// repaint); mouse, keyboard and other input aimed at the window is dropped
// meanwhile, so no click or key reaches a handler before the command
// returns. Other windows (the command's own dialogs) are not affected.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget& window);
    ~InputBlocker() override;
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

    // A command starts; commands may nest.
    void Begin() { ++depth_; }
    // A command ends. When the outermost one ends, the input that arrived
    // during it and still waits in the queues is delivered and dropped, so
    // that it does not reach a handler afterwards either.
    void End();
    bool Blocking() const { return depth_ > 0; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool BelongsToWindow(QObject* receiver) const;

    QWidget& window_;
    int depth_ = 0;
};

} // namespace qt
