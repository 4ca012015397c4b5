/*
 * Sends mouse, key and close events to the Qt window and checks what the model's handlers see of
 * them. Each test sets handlers on the model, then drives widgets found by the same names as the
 * model's controls. The later tests turn on one rule: while a handler runs, input to the main
 * window is dropped and a request to close it is held back, yet a dialog the handler opens still
 * works.
 */
#include "tests/frontends/qt/QtTestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace qt_test {
namespace {

TEST(EventForwardingTest, ClicksOfEveryClickableKindReachTheirControls)
{
    ShownWindow shown;
    ui::MainWindow& model = shown.model;
    const std::vector<std::string> names = {"ValidateButton", "AboutSpeedButton", "BitBtn1",
                                            "MaxSpreadBenchPercentageEdit", "ShowErrorDialogCheckBox"};
    std::vector<std::string> clicked;
    for (const std::string& name : names) {
        ui::Control* control = model.FindComponent(name);
        // The control pointer is captured by value, because the loop variable is gone by the time
        // the click comes.
        control->onClick = [&clicked, control] { clicked.push_back(control->name); };
    }

    for (const std::string& name : names)
        QTest::mouseClick(shown.Find<QWidget>(name.c_str()), Qt::LeftButton);

    // Comparing the whole list also checks the order and that each click called its handler once.
    EXPECT_EQ(clicked, names);
    EXPECT_TRUE(model.ShowErrorDialogCheckBox.checked);
    EXPECT_TRUE(shown.errorBox.errors.empty());
}

TEST(EventForwardingTest, AnEditWithoutAClickHandlerIgnoresClicks)
{
    ShownWindow shown;
    int repaints = 0;
    // Counts repaints too, so an ignored click is shown to cause no work in the window either.
    shown.model.onRepaint = [&repaints] { ++repaints; };
    QTest::mouseClick(shown.Find<QLineEdit>("FunctionNameEdit"), Qt::LeftButton);
    EXPECT_TRUE(shown.errorBox.errors.empty());
    EXPECT_EQ(repaints, 0);
}

TEST(EventForwardingTest, AnErrorLeavingAHandlerGoesToTheErrorBoxAndTheWindowGoesOn)
{
    ShownWindow shown;
    // Changes the model before it throws: the edit must still show "partial", so the window has to
    // take over the model's state after a failed handler as well.
    shown.model.ClearButton.onClick = [&shown] {
        shown.model.RuntimeEdit.text = "partial";
        throw std::runtime_error("Tick counter wrapped around");
    };
    int later = 0;
    shown.model.ValidateButton.onClick = [&later] { ++later; };

    QTest::mouseClick(shown.Find<QPushButton>("ClearButton"), Qt::LeftButton);
    // This click arrives only if the exception did not leave input blocked.
    QTest::mouseClick(shown.Find<QPushButton>("ValidateButton"), Qt::LeftButton);

    EXPECT_EQ(shown.errorBox.errors, std::vector<std::string>{"Tick counter wrapped around"});
    EXPECT_EQ(shown.Find<QLineEdit>("RuntimeEdit")->text(), "partial");
    EXPECT_EQ(later, 1);
}

// On the indicator: a radio button takes clicks on its indicator and caption only.
void ClickRadioItem(const ShownWindow& shown, int item)
{
    auto* button = shown.Find<QAbstractButton>(("FunctionSelectionRadioGroupItem" + std::to_string(item)).c_str());
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

TEST(EventForwardingTest, SelectingARadioItemSetsTheIndexAndClicksOnlyOnAChange)
{
    ShownWindow shown;
    ui::RadioGroup& group = shown.model.FunctionSelectionRadioGroup;
    std::vector<int> selections;
    // Reads the index inside the handler, so the model must be updated before the handler is
    // called.
    group.onClick = [&] { selections.push_back(group.ItemIndex()); };

    // The second click on item 2 changes nothing and must not call the handler, so three clicks
    // give the selections 2 and 0.
    for (int item : {2, 2, 0})
        ClickRadioItem(shown, item);

    EXPECT_EQ(selections, (std::vector<int>{2, 0}));
    EXPECT_TRUE(shown.Find<QAbstractButton>("FunctionSelectionRadioGroupItem0")->isChecked());
}

TEST(EventForwardingTest, ARadioSelectionTheHandlerRejectsShowsTheErrorAndTheModelsIndex)
{
    ShownWindow shown;
    ui::RadioGroup& group = shown.model.FunctionSelectionRadioGroup;
    group.onClick = [] { throw std::runtime_error("Invalid Function Number"); };
    ClickRadioItem(shown, 1);
    EXPECT_EQ(shown.errorBox.errors, std::vector<std::string>{"Invalid Function Number"});
    // The selection is not rolled back: the index was set before the handler threw, and the button
    // follows the model.
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(shown.Find<QAbstractButton>("FunctionSelectionRadioGroupItem1")->isChecked());
}

// Clicks and keys that come while a command runs: queued ones, which a
// repaint lets the event loop see, and ones delivered at once.
TEST(EventForwardingTest, InputDuringACommandNeverReachesAHandler)
{
    ShownWindow shown;
    ui::MainWindow& model = shown.model;
    auto* clear = shown.Find<QPushButton>("ClearButton");
    int clearClicks = 0;
    bool commandRunning = false;
    model.ClearButton.onClick = [&] {
        // Fails at the moment a click gets through during the command, beside the count checked at
        // the end.
        EXPECT_FALSE(commandRunning);
        ++clearClicks;
    };
    model.ValidateAllButton.onClick = [&] {
        commandRunning = true;
        const QPointF centre = QRectF(clear->rect()).center();
        const QPointF global = clear->mapToGlobal(centre);
        // Posted events wait in the queue, and Qt deletes them after delivery, hence the new. The
        // third button argument is the state after the event: left held on the press, none on the
        // release.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(clear, new QMouseEvent(type, centre, global, Qt::LeftButton,
                                                               type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                               Qt::NoModifier));
        model.Repaint();
        // QTest delivers these directly, past the queue, so holding back queued events alone would
        // not stop them. Space presses a button that has the focus.
        QTest::mouseClick(clear, Qt::LeftButton);
        clear->setFocus();
        QTest::keyClick(clear, Qt::Key_Space);
        model.Repaint();
        commandRunning = false;
    };

    QTest::mouseClick(shown.Find<QPushButton>("ValidateAllButton"), Qt::LeftButton);
    // Gives leftover events a chance to arrive after the command: the input must have been
    // dropped, not merely postponed.
    QCoreApplication::processEvents();
    EXPECT_EQ(clearClicks, 0);

    // Once the command has returned, input works again.
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(clearClicks, 1);
}

TEST(EventForwardingTest, ACommandsOwnDialogStillTakesInput)
{
    ShownWindow shown;
    bool dialogAnswered = false;
    shown.model.AboutSpeedButton.onClick = [&] {
        QDialog dialog(shown.window.get());
        auto* ok = new QPushButton("OK", &dialog);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        // exec() blocks, so the click is set up beforehand; the zero timer fires once the dialog's
        // own event loop runs, while the outer handler is still active.
        QTimer::singleShot(0, &dialog, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
        dialogAnswered = dialog.exec() == QDialog::Accepted;
    };
    QTest::mouseClick(shown.Find<QWidget>("AboutSpeedButton"), Qt::LeftButton);
    EXPECT_TRUE(dialogAnswered);
}

TEST(EventForwardingTest, AClosingAskedForDuringACommandWaitsUntilItReturns)
{
    ShownWindow shown;
    ui::MainWindow& model = shown.model;
    int closed = 0;
    shown.window->onClosed = [&closed] { ++closed; };
    bool stillOpenInside = false;
    // Asks to close in both ways, by a queued event that the repaint may deliver and by a direct
    // call, and records the window's state before returning.
    model.ValidateAllButton.onClick = [&] {
        QCoreApplication::postEvent(shown.window.get(), new QCloseEvent);
        model.Repaint();
        shown.window->close();
        stillOpenInside = shown.window->isVisible() && closed == 0;
    };
    QTest::mouseClick(shown.Find<QPushButton>("ValidateAllButton"), Qt::LeftButton);
    EXPECT_TRUE(stillOpenInside);
    EXPECT_FALSE(shown.window->isVisible());
    // Two requests during one command still end in a single closing.
    EXPECT_EQ(closed, 1);
}

TEST(EventForwardingTest, TheCloseButtonClosesTheWindowThroughTheModel)
{
    ShownWindow shown;
    // The path is button, model, onClose, window, onClosed. The request is made inside a click
    // handler, so the window can close only after that handler returns, which is before mouseClick
    // does.
    shown.model.BitBtn1.onClick = [&shown] { shown.model.Close(); };
    shown.model.onClose = [&shown] { shown.window->close(); };
    int closed = 0;
    shown.window->onClosed = [&closed] { ++closed; };
    QTest::mouseClick(shown.Find<QPushButton>("BitBtn1"), Qt::LeftButton);
    EXPECT_FALSE(shown.window->isVisible());
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace qt_test
