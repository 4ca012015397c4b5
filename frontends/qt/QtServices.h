#pragma once

#include "ui/Services.h"
#include "frontends/qt/DialogOwner.h"

namespace qt {

// A modal message box with the given title and one OK button.
class QtMessageDialog final : public ui::MessageDialog {
public:
    explicit QtMessageDialog(const DialogOwner& owner) : owner_(owner) {}
    void ShowMessage(const std::string& title, const std::string& text) override;

private:
    const DialogOwner& owner_;
};

// The standard error box, titled with the application's name.
class QtErrorBox final : public ui::ErrorBox {
public:
    explicit QtErrorBox(const DialogOwner& owner) : owner_(owner) {}
    void ShowError(const std::string& message) override;

private:
    const DialogOwner& owner_;
};

// The desktop clipboard.
class QtClipboard final : public ui::Clipboard {
public:
    void SetText(const std::string& text) override;
};

} // namespace qt
