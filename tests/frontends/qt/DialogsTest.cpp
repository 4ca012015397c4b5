/*
 * Tests the About box, the message and error boxes, the clipboard and the save dialog against real
 * Qt widgets. Modal dialogs block their caller, so each test first registers an action with
 * WhenModalAppears and then opens the dialog; the action reads it and closes it from within the
 * dialog's own event loop. The save dialog is tested in stages: its filter text, its set-up, its
 * file listing and finally the path it returns.
 */
#include "tests/frontends/qt/QtTestApplication.h"

#include "app/AboutUnit.h"
#include "frontends/qt/AboutDialog.h"
#include "frontends/qt/QtSaveDialog.h"
#include "frontends/qt/QtServices.h"
#include "frontends/qt/WindowFont.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qt_test {
namespace {

TEST(AboutDialogTest, ShowsTheContentInTheDesignedPlaces)
{
    const ui::AboutBoxContent content = app::TAboutForm::Content();
    QWidget mainWindow;
    // The font is set on the parent alone, so the dialog has to take it over from there.
    mainWindow.setFont(qt::WindowFont("MS Sans Serif", 8));
    qt::AboutDialog dialog(content, &mainWindow);
    EXPECT_EQ(dialog.font(), mainWindow.font());
    EXPECT_EQ(dialog.windowTitle(), "About");
    EXPECT_EQ(dialog.size(), QSize(227, 213));
    // Equal limits mean that the user cannot resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

    struct Expected {
        const char* name;
        QRect geometry;
    };
    // QWidget::geometry() is relative to the parent widget, so these places are not all measured
    // from the dialog's corner.
    for (const Expected& expected : {Expected{"Panel1", {8, 8, 209, 161}}, Expected{"ProgramIcon", {8, 8, 65, 57}},
                                     Expected{"OKButton", {71, 180, 75, 25}}}) {
        SCOPED_TRACE(expected.name);
        const auto* widget = dialog.findChild<QWidget*>(expected.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), expected.geometry);
    }
    const auto* icon = dialog.findChild<QLabel*>("ProgramIcon");
    EXPECT_TRUE(icon->hasScaledContents());
    EXPECT_FALSE(icon->pixmap().isNull());
    const auto* productName = dialog.findChild<QLabel*>("ProductName");
    EXPECT_TRUE(productName->wordWrap());
    EXPECT_EQ(productName->text().toStdString(), content.productName);
    // Each text fits the panel in full.
    EXPECT_GE(productName->height(), productName->heightForWidth(productName->width()));
    for (const char* name : {"ProductName", "Copyright", "Author"}) {
        SCOPED_TRACE(name);
        const auto* label = dialog.findChild<QLabel*>(name);
        // QRect::right() is left + width - 1. The panel is 209 wide, so its columns run from 0 to
        // 208, and a right edge of at most 207 leaves the last one free.
        EXPECT_LE(label->geometry().right(), 209 - 2);
        // A wrapping label may be narrower than its text, so its fit is judged by the height check
        // above instead.
        if (!label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width());
        }
    }
    EXPECT_EQ(dialog.findChild<QLabel*>("Copyright")->text().toStdString(), content.ownershipLine);
    EXPECT_EQ(dialog.findChild<QLabel*>("Author")->text().toStdString(), content.authorLine);
}

TEST(AboutDialogTest, OkIsTheDefaultAndClosesWithOk)
{
    qt::AboutDialog dialog(app::TAboutForm::Content(), nullptr);
    auto* ok = dialog.findChild<QPushButton*>("OKButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    // The key goes to the dialog and not to the button, so it is the default button that must
    // react. The action is registered first because exec() returns only after the dialog has
    // closed.
    WhenModalAppears([](QWidget& shown) { QTest::keyClick(&shown, Qt::Key_Return); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST(QtServicesTest, MessagesAndErrorsAreModalBoxesWithOneOkButtonAndPlainText)
{
    qt::DialogOwner owner;
    struct Seen {
        QString title;
        QString text;
        int buttons = 0;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    } seen;
    // Serves both boxes and overwrites the whole record each time. The values are copied before
    // the click, which closes the box. The reference cast throws if the modal widget is not a
    // message box.
    auto answer = [&seen](QWidget& shown) {
        auto& box = dynamic_cast<QMessageBox&>(shown);
        seen = {box.windowTitle(), box.text(), static_cast<int>(box.buttons().size()), box.icon()};
        box.button(QMessageBox::Ok)->click();
    };

    WhenModalAppears(answer);
    qt::QtMessageDialog(owner).ShowMessage("Validation", "Failed <b>here</b>");
    EXPECT_EQ(seen.title, "Validation");
    EXPECT_EQ(seen.text, "Failed <b>here</b>");
    EXPECT_EQ(seen.buttons, 1);

    WhenModalAppears(answer);
    qt::QtErrorBox(owner).ShowError("QueryPerformanceFrequency failed");
    EXPECT_EQ(seen.title, QCoreApplication::applicationName());
    EXPECT_EQ(seen.text, "QueryPerformanceFrequency failed");
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

// A failure box's test strings are 8-bit text and read as Windows-1252; a
// message that is UTF-8 (a path, a guest's name) reads as UTF-8.
TEST(QtServicesTest, BoxesShowTheProgramsBytesAsTheCharactersTheyAre)
{
    struct Case {
        std::string text;
        QString shown;
    };
    // The byte 0x80 cannot start a UTF-8 character, so the first text is read as Windows-1252:
    // 0x80 becomes the euro sign, 0x9F and 0xE9 become accented letters, and 0x81, which has no
    // character there, becomes U+0081. The second text is valid UTF-8 and keeps its two-byte
    // letters.
    const Case cases[] = {
        {"Function failed in Validate4 String1: \x80\x81\x9F\xE9 String2: A",
         QString::fromUtf8("Function failed in Validate4 String1: \xE2\x82\xAC\xC2\x81\xC5\xB8\xC3\xA9 String2: A")},
        {"Cannot load /home/j\xC3\xBCrgen/\xCE\xBB.so", QString::fromUtf8("Cannot load /home/j\xC3\xBCrgen/\xCE\xBB.so")},
    };
    qt::DialogOwner owner;
    for (const Case& c : cases) {
        QString seen;
        WhenModalAppears([&seen](QWidget& shown) {
            auto& box = dynamic_cast<QMessageBox&>(shown);
            seen = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        qt::QtMessageDialog(owner).ShowMessage("Error", c.text);
        EXPECT_EQ(seen, c.shown) << c.text;
    }
}

TEST(QtServicesTest, TheClipboardReceivesTheText)
{
    qt::QtClipboard().SetText("12.5");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12.5");
}

TEST(SaveDialogTest, NameFilterShowsTheCaptionAndNamesThePattern)
{
    struct Case {
        const char* caption;
        const char* pattern;
        const char* filter;
    };
    // A caption that already holds the pattern, in any letter case, stays as it is; otherwise the
    // pattern is added in brackets. The last caption names a different pattern, so it ends up with
    // both.
    for (const Case& c : {Case{"Text files (*.txt)", "*.TXT", "Text files (*.txt)"},
                          Case{"Text files (*.TXT)", "*.TXT", "Text files (*.TXT)"},
                          Case{"Text files", "*.TXT", "Text files (*.TXT)"},
                          Case{"Logs (*.log)", "*.TXT", "Logs (*.log) (*.TXT)"}}) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(qt::NameFilterFor(c.caption, c.pattern), c.filter);
    }
}

// The request that the save dialog tests share. The directory is passed as bytes in the platform's
// file name encoding, and the pattern is in capitals while the caption has small letters, as in
// the first filter case above.
ui::SaveDialogRequest ReportRequest(const QString& directory)
{
    ui::SaveDialogRequest request;
    request.filterCaption = "Text files (*.txt)";
    request.filterPattern = "*.TXT";
    request.initialDirectory = QFile::encodeName(directory).toStdString();
    request.fileName = "results.txt";
    return request;
}

TEST(SaveDialogTest, TheDialogIsSetUpAsAsked)
{
    QTemporaryDir directory;
    QFileDialog dialog;
    qt::ConfigureSaveDialog(dialog, ReportRequest(directory.path()));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.nameFilters(), QStringList{"Text files (*.txt)"});
    // Canonical paths are compared because the temporary directory may be reached through a
    // symbolic link.
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(directory.path()).canonicalPath());
    // With this option off, Qt asks before an existing file is replaced.
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(dialog.testOption(QFileDialog::ReadOnly));
    EXPECT_TRUE(dialog.isSizeGripEnabled());
    EXPECT_EQ(dialog.defaultSuffix(), "");
}

TEST(SaveDialogTest, TheFilterMatchesTextFilesInAnyLetterCase)
{
    QTemporaryDir directory;
    for (const char* name : {"lower.txt", "UPPER.TXT", "Mixed.Txt", "other.log"}) {
        QFile file(directory.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog;
    qt::ConfigureSaveDialog(dialog, ReportRequest(directory.path()));
    // The file system model is a child of Qt's own dialog, so finding it also shows that the
    // listing can be read without a native dialog.
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    dialog.show();
    // The listing is read in the background; three of the four files pass the filter.
    const QModelIndex root = model->index(directory.path());
    // The wait keeps the event loop running, which the background listing needs to deliver its
    // rows, and yields false on a time-out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 3; }));

    QStringList listed;
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex entry = model->index(row, 0, root);
        // The model can hide names that fail the filter or list them as disabled; only enabled
        // rows count as matches.
        if (model->flags(entry) & Qt::ItemIsEnabled)
            listed.append(entry.data().toString());
    }
    // Sorting makes the result independent of the order of the listing. It goes by character code,
    // so capitals come before small letters.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Mixed.Txt", "UPPER.TXT", "lower.txt"}));
}

TEST(SaveDialogTest, TheChosenPathIsReturnedAndCancellingReturnsNothing)
{
    QTemporaryDir directory;
    qt::DialogOwner owner;
    qt::QtSaveDialog saveDialog(owner);
    // Accepting without typing anything must give the suggested name in the initial directory. The
    // cast is to QDialog because QFileDialog declares its own accept() as protected.
    WhenModalAppears([](QWidget& shown) { dynamic_cast<QDialog&>(shown).accept(); });
    EXPECT_EQ(saveDialog.Execute(ReportRequest(directory.path())),
              QFile::encodeName(QDir(directory.path()).filePath("results.txt")).toStdString());

    WhenModalAppears([](QWidget& shown) { dynamic_cast<QDialog&>(shown).reject(); });
    EXPECT_EQ(saveDialog.Execute(ReportRequest(directory.path())), std::nullopt);
}

} // namespace
} // namespace qt_test
