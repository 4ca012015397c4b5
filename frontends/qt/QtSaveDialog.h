#pragma once

#include "ui/Services.h"
#include "frontends/qt/DialogOwner.h"

#include <QString>

class QFileDialog;

namespace qt {

// The name filter Qt's file dialog shows and matches: the caption as it is
// when its parentheses already name the pattern (in any letter case),
// otherwise the caption followed by the pattern in parentheses.
QString NameFilterFor(const std::string& caption, const std::string& pattern);

// Sets a file dialog up as the request asks. Qt's own dialog is used, whose
// name filters match without regard to letter case on every file system.
void ConfigureSaveDialog(QFileDialog& dialog, const ui::SaveDialogRequest& request);

// The save-file dialog, run modally.
class QtSaveDialog final : public ui::SaveDialog {
public:
    explicit QtSaveDialog(const DialogOwner& owner) : owner_(owner) {}
    std::optional<std::string> Execute(const ui::SaveDialogRequest& request) override;

private:
    const DialogOwner& owner_;
};

} // namespace qt
