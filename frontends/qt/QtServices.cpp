/*
 * Shows modal message and error boxes through one helper and sets the clipboard's text. The
 * owner's window is read at each call, so a service made before the main window still uses it as
 * parent once it is set.
 */
#include "frontends/qt/QtServices.h"

#include "frontends/qt/WindowText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace qt {
namespace {

void ShowModalBox(QMessageBox::Icon icon, const QString& title, const std::string& text, QWidget* owner)
{
    QMessageBox box(icon, title, WindowText(text), QMessageBox::Ok, owner);
    // Messages are data, never markup.
    box.setTextFormat(Qt::PlainText);
    // Returns once the user has closed the box.
    box.exec();
}

} // namespace

void QtMessageDialog::ShowMessage(const std::string& title, const std::string& text)
{
    ShowModalBox(QMessageBox::Information, WindowText(title), text, owner_.window);
}

void QtErrorBox::ShowError(const std::string& message)
{
    ShowModalBox(QMessageBox::Critical, QCoreApplication::applicationName(), message, owner_.window);
}

void QtClipboard::SetText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(WindowText(text));
}

} // namespace qt
