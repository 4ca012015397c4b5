/*
 * Runs the whole Qt front end, from start-up to the closing of the main window, and in one case
 * the form and window without it. RunMainWindow blocks until the window closes, so the tests
 * register their actions beforehand, and these copy what they see into locals that are checked
 * afterwards. An action that leaves the window open would keep the run from ending.
 */
#include "tests/frontends/qt/QtTestApplication.h"

#include "app/MainUnit.h"
#include "tests/support/ExpectedField.h"
#include "tests/support/ScopedGuests.h"
#include "tests/support/ScriptedServices.h"
#include "frontends/qt/QtFrontEnd.h"
#include "frontends/qt/QtReportPrinter.h"
#include "frontends/qt/QtServices.h"
#include "frontends/qt/RadioGroupWidget.h"
#include "frontends/qt/ReportView.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qt_test {
namespace {

// Acts on the program's main window once the event loop shows it and no command runs.
void WhenMainWindowShows(std::function<void(QWidget& window)> act)
{
    qt_test::WhenFound(
        []() -> QWidget* {
            // An open box holds the main window's action back. A test can therefore register the
            // answer to a start-up box and the window's action together, and the box is dealt with
            // first.
            if (QApplication::activeModalWidget() != nullptr)
                return nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* window = dynamic_cast<qt::QtMainWindow*>(widget);
                if (window != nullptr && window->isVisible() && !window->CommandRunning())
                    return window;
            }
            return nullptr;
        },
        std::move(act));
}

// Answers the next message box with OK and keeps its text.
void AnswerMessageBox(QString& text)
{
    // The text is stored by reference when the box appears, so the caller's string must still
    // exist then.
    WhenModalAppears([&text](QWidget& shown) {
        auto& box = dynamic_cast<QMessageBox&>(shown);
        text = box.text();
        box.button(QMessageBox::Ok)->click();
    });
}

struct FrontEndRun {
    support_test::ScriptedCounter counter;
    // A default-constructed QPrinterInfo describes no printer, so the tests do not depend on the
    // printers of the machine.
    qt::QtReportPrinter printer{[] { return QPrinterInfo(); }};
};

TEST(FrontEndTest, TheWindowOpensStartedUpAndAClosingEndsTheRunWithZero)
{
    FrontEndRun run;
    QString title;
    int items = 0;
    QString report;
    WhenMainWindowShows([&](QWidget& window) {
        title = window.windowTitle();
        // Counted here, while the window is open; the click below ends the run.
        items = static_cast<int>(window.findChild<qt::RadioGroupWidget*>("FunctionSelectionRadioGroup")->Buttons().size());
        report = window.findChild<qt::ReportView*>("ReportRichEdit")->toPlainText();
        QTest::mouseClick(window.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    });
    EXPECT_EQ(qt::RunMainWindow({}, run.counter, run.printer), 0);
    EXPECT_TRUE(title.startsWith("StrIComp Benchmark & Validation Tool for Tamborel Version 1.3.1"))
        << title.toStdString();
    EXPECT_EQ(items, std::ssize(support_test::kExpectedDisplayNames));
    EXPECT_EQ(report, "");
}

TEST(FrontEndTest, AStartUpErrorIsShownAndTheWindowOpensAnyway)
{
    FrontEndRun run;
    // Makes the start-up fail at the counter's frequency, which is reported in a box and does not
    // end the run.
    run.counter.frequencyAvailable = false;
    QString error;
    AnswerMessageBox(error);
    bool opened = false;
    WhenMainWindowShows([&opened](QWidget& window) {
        opened = true;
        window.close();
    });
    EXPECT_EQ(qt::RunMainWindow({}, run.counter, run.printer), 0);
    EXPECT_EQ(error, "QueryPerformanceFrequency failed");
    EXPECT_TRUE(opened);
}

TEST(FrontEndTest, RefusedGuestsAreShownInOneBoxBeforeTheWindowOpensWithTheLoadedOnes)
{
    // Adds one guest to the list, which is why one item more than the built-in names is expected,
    // with the guest last.
    const support_test::ScopedGuests loaded({"Mine"});
    FrontEndRun run;
    QString error;
    AnswerMessageBox(error);
    std::vector<std::string> items;
    WhenMainWindowShows([&items](QWidget& window) {
        for (const QAbstractButton* button :
             window.findChild<qt::RadioGroupWidget*>("FunctionSelectionRadioGroup")->Buttons())
            items.push_back(button->text().toStdString());
        window.close();
    });
    // The refusals are passed in as finished messages, and the box shows them joined by a line
    // break.
    EXPECT_EQ(qt::RunMainWindow({}, run.counter, run.printer, {},
                                     {"--candidate=a.so: ./a.so: no such file", "--candidate=b.so:F: ./b.so: has no symbol \"F\""}),
              0);
    EXPECT_EQ(error, "--candidate=a.so: ./a.so: no such file\n--candidate=b.so:F: ./b.so: has no symbol \"F\"");
    ASSERT_EQ(items.size(), std::size(support_test::kExpectedDisplayNames) + 1);
    EXPECT_EQ(items.back(), "Mine");
}

TEST(FrontEndTest, PrintingWithoutAPrinterShowsTheErrorAndKeepsTheReport)
{
    FrontEndRun run;
    QString error;
    QString reportBefore;
    QString reportAfter;
    WhenMainWindowShows([&](QWidget& window) {
        const auto* report = window.findChild<qt::ReportView*>("ReportRichEdit");
        reportBefore = report->toPlainText();
        // Registered before the click, because the click opens the box and returns only once it
        // has been answered. The report read after it is thus the one left behind by the failed
        // print.
        AnswerMessageBox(error);
        QTest::mouseClick(window.findChild<QWidget*>("PrintReportSpeedButton"), Qt::LeftButton);
        reportAfter = report->toPlainText();
        window.close();
    });
    // An argument that names no batch switch: the posted message runs and changes nothing.
    EXPECT_EQ(qt::RunMainWindow({"b"}, run.counter, run.printer), 0);
    EXPECT_EQ(error, "No printer is available");
    EXPECT_EQ(reportAfter, reportBefore);
}

TEST(FrontEndTest, ClickingTheMaxSpreadEditCopiesItsWholeTextAndShowsItSelected)
{
    support_test::ScriptedServices scripted;
    support_test::ScriptedCounter counter;
    qt::QtClipboard clipboard;
    // The clipboard alone is real here; the scripted object stands in for the other services and
    // collects their errors.
    ui::Services services{scripted, scripted, clipboard, scripted, scripted, scripted};
    app::TMainForm form(services, counter, {});
    qt::QtMainWindow window(form.window, scripted);
    window.RunHandler([&form] { form.FormCreate(); });
    // The text is set in the model, and MirrorModel carries it over to the Qt edit.
    form.window.MaxSpreadBenchPercentageEdit.text = "12.5";
    window.MirrorModel();
    window.show();

    auto* edit = window.findChild<QLineEdit*>("MaxSpreadBenchPercentageEdit");
    // A plain click three pixels from the left edge would place the cursor and select nothing, so
    // the selection checked below must come from the click handler.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(3, edit->height() / 2));

    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12.5");
    EXPECT_EQ(edit->selectedText(), "12.5");
    EXPECT_TRUE(scripted.errors.empty());
}

} // namespace
} // namespace qt_test
