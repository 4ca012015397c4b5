/*
 * Builds the About box from the texts and size in its content and runs it modally. Child widgets
 * are owned by their Qt parents, so nothing here is deleted by hand; positions are fixed pixels,
 * those of the icon and labels relative to the panel.
 */
#include "frontends/qt/AboutDialog.h"

#include "frontends/qt/BevelPanel.h"
#include "frontends/qt/Glyphs.h"
#include "frontends/qt/ScreenPlacement.h"
#include "frontends/qt/WindowText.h"

#include <QLabel>
#include <QPushButton>

namespace qt {
namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const std::string& text, QRect bounds)
{
    auto* label = new QLabel(WindowText(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps Qt from reading characters such as < in the content as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(bounds);
    return label;
}

} // namespace

AboutDialog::AboutDialog(const ui::AboutBoxContent& content, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // The main window's font.
    if (parent != nullptr)
        setFont(parent->font());
    setWindowTitle(WindowText(content.caption));
    setFixedSize(content.clientWidth, content.clientHeight);

    auto* panel = new BevelPanel(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::Raised, this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 8, 209, 161);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(8, 8, 65, 57);
    icon->setPixmap(ProgramIconPixmap(64));
    // Stretches the 64-pixel square drawing to the label's 65 by 57.
    icon->setScaledContents(true);

    QLabel* productName = AddLabel(panel, "ProductName", content.productName, QRect(88, 16, 113, 64));
    productName->setWordWrap(true);
    productName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddLabel(panel, "Copyright", content.ownershipLine, QRect(8, 96, 193, 16));
    AddLabel(panel, "Author", content.authorLine, QRect(8, 120, 193, 16));

    auto* ok = new QPushButton(WindowText(content.okCaption), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(71, 180, 75, 25);
    // The default button also answers Enter, which closes the dialog through accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void QtAboutBox::ShowModal(const ui::AboutBoxContent& content)
{
    // The owner's window is read at each call, not at construction, because it is filled in later;
    // while it is null the dialog has no parent and keeps its default font.
    AboutDialog dialog(content, owner_.window);
    CenterOnScreen(dialog);
    dialog.exec();
}

} // namespace qt
