#pragma once

#include "ui/Services.h"
#include "frontends/qt/DialogOwner.h"

#include <QDialog>

namespace qt {

// The About box: a fixed-size dialog with the program's icon, name,
// ownership and author lines in a bevelled panel, and a default OK button.
class AboutDialog : public QDialog {
public:
    AboutDialog(const ui::AboutBoxContent& content, QWidget* parent);
};

// Shows the About box modally, centred on the screen.
class QtAboutBox final : public ui::AboutBox {
public:
    explicit QtAboutBox(const DialogOwner& owner) : owner_(owner) {}
    void ShowModal(const ui::AboutBoxContent& content) override;

private:
    const DialogOwner& owner_;
};

} // namespace qt
