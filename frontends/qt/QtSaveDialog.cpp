/*
 * Runs Qt's file dialog for a save request and returns the chosen path, or nothing when the user
 * cancels. Paths pass through decodeName() on the way in and encodeName() on the way out, so both
 * sides use the system's file name encoding.
 */
#include "frontends/qt/QtSaveDialog.h"

#include <QFile>
#include <QFileDialog>

namespace qt {

QString NameFilterFor(const std::string& caption, const std::string& pattern)
{
    const QString filter = QString::fromStdString(caption);
    const QString namedPattern = QLatin1Char('(') + QString::fromStdString(pattern) + QLatin1Char(')');
    // With the pattern *.txt, the caption Text (*.TXT) is kept, while Text becomes Text (*.txt).
    if (filter.endsWith(namedPattern, Qt::CaseInsensitive))
        return filter;
    return filter + QLatin1Char(' ') + namedPattern;
}

void ConfigureSaveDialog(QFileDialog& dialog, const ui::SaveDialogRequest& request)
{
    // Qt wants this option set before the dialog's other properties.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(NameFilterFor(request.filterCaption, request.filterPattern));
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (!request.initialDirectory.empty())
        dialog.setDirectory(QFile::decodeName(request.initialDirectory.c_str()));
    // Comes after the directory, so that a name without a path is taken in it.
    dialog.selectFile(QFile::decodeName(request.fileName.c_str()));
    // Qt's option is the negative of the request's.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.promptBeforeOverwrite);
    // Qt's dialog has no read-only check box; it only offers to open read-only when this is set.
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setSizeGripEnabled(request.resizable);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
}

std::optional<std::string> QtSaveDialog::Execute(const ui::SaveDialogRequest& request)
{
    QFileDialog dialog(owner_.window);
    ConfigureSaveDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return QFile::encodeName(chosen.first()).toStdString();
}

} // namespace qt
