/*
 * Checks that the Qt window shows what the ui::MainWindow model holds, and at which moment it
 * starts to do so. Each test builds a ShownWindow, changes its model and lets the change reach the
 * screen by a click handler returning, by Repaint inside a handler or by a direct MirrorModel
 * call. It then reads the widgets, found by object name, or the window title. For the report pane,
 * ShownLines and Expected bring view and model to the same list form so that they can be compared
 * whole.
 */
#include "tests/frontends/qt/QtTestApplication.h"

#include "frontends/qt/RadioGroupWidget.h"
#include "frontends/qt/ReportView.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace qt_test {
namespace {

// One text block is one report line, so a line that wraps on the screen still counts once.
QStringList ShownLines(const qt::ReportView& view)
{
    QStringList lines;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

// Gives the model's lines in the form ShownLines returns. A report without lines and one with a
// single empty line therefore compare as the same.
QStringList Expected(const ui::RichEdit& report)
{
    QStringList lines;
    for (const std::string& line : report.AllLines())
        lines.append(QString::fromStdString(line));
    // An empty document still holds one empty paragraph.
    return lines.isEmpty() ? QStringList{QString()} : lines;
}

TEST(MirroringTest, WidgetsFollowTheModelWhenAHandlerReturns)
{
    ShownWindow shown;
    ui::MainWindow& model = shown.model;
    // The handler calls neither Repaint nor MirrorModel, so the checks below pass only if the
    // window copies the model once the handler has returned.
    model.ValidateButton.onClick = [&model] {
        model.ValidateButton.caption = "Running";
        model.ValidationEdit.text = "Passed";
        model.ValidationEdit.color = ui::colors::Green;
        model.Label1.caption = "A longer caption than before";
        model.J1Edit.visible = true;
        model.ShowErrorDialogCheckBox.checked = true;
        // Items count from 0: index 2 is the last of the three that ShownWindow's constructor
        // sets, and its button is FunctionSelectionRadioGroupItem2.
        model.FunctionSelectionRadioGroup.LoadDesignTimeIndex(2);
        model.caption = "New caption";
    };
    shown.Find<QPushButton>("ValidateButton")->click();

    EXPECT_EQ(shown.Find<QPushButton>("ValidateButton")->text(), "Running");
    const auto* edit = shown.Find<QLineEdit>("ValidationEdit");
    EXPECT_EQ(edit->text(), "Passed");
    // Base is the palette role behind a line edit's text. The model's Green is expected as
    // 0,128,0, which is not Qt::green (0,255,0).
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0, 128, 0));
    const auto* label = shown.Find<QLabel>("Label1");
    EXPECT_EQ(label->text(), "A longer caption than before");
    // Measured in the label's own font, so a label left too narrow for its new caption fails.
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    EXPECT_TRUE(shown.Find<QLineEdit>("J1Edit")->isVisible());
    EXPECT_TRUE(shown.Find<QCheckBox>("ShowErrorDialogCheckBox")->isChecked());
    EXPECT_TRUE(shown.Find<QAbstractButton>("FunctionSelectionRadioGroupItem2")->isChecked());
    EXPECT_EQ(shown.window->windowTitle(), "New caption");
}

TEST(MirroringTest, DuringACommandOnlyRepaintShowsTheModel)
{
    ShownWindow shown;
    ui::MainWindow& model = shown.model;
    const auto* edit = shown.Find<QLineEdit>("RuntimeEdit");
    // Kept from before the click, because this is the text the widget must still show until
    // Repaint is called.
    const QString designed = edit->text();
    QString beforeRepaint;
    QString afterRepaint;
    model.BenchmarkButton.onClick = [&] {
        model.RuntimeEdit.text = "123";
        beforeRepaint = edit->text();
        model.Repaint();
        afterRepaint = edit->text();
        // Set after the Repaint, so "456" can reach the widget only by the mirroring at the end of
        // the command.
        model.RuntimeEdit.text = "456";
    };
    shown.Find<QPushButton>("BenchmarkButton")->click();
    EXPECT_EQ(beforeRepaint, designed);
    EXPECT_EQ(afterRepaint, "123");
    EXPECT_EQ(edit->text(), "456");
}

// A notice during a command (a wait for another instance) shows after the
// caption at once; the caption alone is back when the command returns.
TEST(MirroringTest, ANoticeShowsInTheCaptionUntilTheCommandReturns)
{
    ShownWindow shown;
    shown.model.caption = "Tool";
    QString during;
    shown.model.ValidateAllButton.onClick = [&] {
        shown.window->ShowNotice("Waiting for \"F\": another instance is writing it");
        // Read while the handler still runs and without a Repaint, which shows that ShowNotice
        // changes the title by itself.
        during = shown.window->windowTitle();
    };
    shown.Find<QPushButton>("ValidateAllButton")->click();
    EXPECT_EQ(during, "Tool - Waiting for \"F\": another instance is writing it");
    EXPECT_EQ(shown.window->windowTitle(), "Tool");
}

// The model's own notice (a guest's progress under Validate) shows at each
// Repaint; once the command clears it, the caption alone is back.
TEST(MirroringTest, TheModelsNoticeShowsInTheCaptionAtRepaint)
{
    ShownWindow shown;
    ui::MainWindow& model = shown.model;
    model.caption = "Tool";
    QString during;
    model.ValidateButton.onClick = [&] {
        model.notice = "Running Validate: call 7/9, StrIComp_fast, about 1 s left";
        model.Repaint();
        during = shown.window->windowTitle();
        // Cleared before the handler returns, so the mirroring that follows finds no notice and
        // leaves the bare caption.
        model.ClearNotice();
    };
    shown.Find<QPushButton>("ValidateButton")->click();
    EXPECT_EQ(during, "Tool - Running Validate: call 7/9, StrIComp_fast, about 1 s left");
    EXPECT_EQ(shown.window->windowTitle(), "Tool");
}

TEST(MirroringTest, ReportLinesFollowEveryKindOfChange)
{
    ShownWindow shown;
    ui::RichEdit& report = shown.model.ReportRichEdit;
    const auto* view = shown.Find<qt::ReportView>("ReportRichEdit");
    // The steps build on each other, so their order matters. After the adds the lines are alpha,
    // beta, gamma; the exchange gives gamma, beta, alpha; DeleteLine(1) leaves gamma, alpha. The
    // empty line then goes in at index 2 and out again, and DeleteLine(0) leaves alpha for Clear
    // to remove.
    const std::vector<std::function<void()>> steps = {
        [&] { report.Clear(); },
        [&] { report.AddLine("alpha\t1"); },
        [&] {
            report.AddLine("beta\t2");
            report.AddLine("gamma\t3");
        },
        [&] { report.ExchangeLines(0, 2); },
        [&] { report.DeleteLine(1); },
        [&] { report.AddLine(""); },
        [&] { report.DeleteLine(2); },
        [&] { report.DeleteLine(0); },
        [&] { report.Clear(); },
        [&] { report.AddLine("again"); },
    };
    for (std::size_t step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE(step);
        steps[step]();
        // Mirroring after each step makes the view go from one known state to the next; a single
        // call at the end would check only the last state.
        shown.window->MirrorModel();
        EXPECT_EQ(ShownLines(*view), Expected(report));
    }
}

TEST(MirroringTest, AppendingKeepsTheLinesAlreadyShown)
{
    ShownWindow shown;
    ui::RichEdit& report = shown.model.ReportRichEdit;
    report.Clear();
    for (int line = 0; line < 2000; ++line)
        report.AddLine("line " + std::to_string(line));
    shown.window->MirrorModel();
    const auto* view = shown.Find<qt::ReportView>("ReportRichEdit");
    // A mark on the first paragraph survives only if the paragraph is not rewritten.
    constexpr int kMark = 42;
    view->document()->firstBlock().setUserState(kMark);

    report.AddLine("one more");
    shown.window->MirrorModel();
    // 2000 lines and the one appended; the Clear above keeps lines from the start out of the
    // count.
    EXPECT_EQ(view->document()->blockCount(), 2001);
    EXPECT_EQ(view->document()->lastBlock().text(), "one more");
    EXPECT_EQ(view->document()->firstBlock().userState(), kMark);
}

TEST(MirroringTest, ReportTabStopsArePointsAtTheScreensResolution)
{
    ShownWindow shown;
    shown.model.ReportRichEdit.tabStopsPoints = {100, 120, 150, 180, 220};
    shown.window->MirrorModel();
    const auto* view = shown.Find<qt::ReportView>("ReportRichEdit");
    const QList<QTextOption::Tab> tabs = view->document()->defaultTextOption().tabs();
    ASSERT_EQ(tabs.size(), 5);
    // A point is 1/72 inch: at 96 dots per inch the stop at 100 points stands at 100 * 96 / 72 =
    // 133.33 pixels. The resolution is asked of the view, so the test does not depend on one
    // value.
    const double pixelsPerPoint = view->logicalDpiX() / 72.0;
    const double points[] = {100, 120, 150, 180, 220};
    for (int index = 0; index < 5; ++index) {
        EXPECT_DOUBLE_EQ(tabs[index].position, points[index] * pixelsPerPoint);
        EXPECT_EQ(tabs[index].type, QTextOption::LeftTab);
    }
}

TEST(MirroringTest, RadioItemsAreRebuiltWhenTheyChangeAndNoneIsCheckedOutsideThem)
{
    ShownWindow shown;
    ui::RadioGroup& group = shown.model.FunctionSelectionRadioGroup;
    const auto* widget = shown.Find<qt::RadioGroupWidget>("FunctionSelectionRadioGroup");
    // Two items take the place of the three set by ShownWindow, so the buttons must be rebuilt
    // before index 1 can be checked.
    group.items = {"One", "Two"};
    group.LoadDesignTimeIndex(1);
    shown.window->MirrorModel();
    ASSERT_EQ(widget->Buttons().size(), 2);
    EXPECT_EQ(widget->Buttons()[1]->text(), "Two");
    EXPECT_TRUE(widget->Buttons()[1]->isChecked());

    // -1 selects no item: the button checked a moment ago must lose its mark without another one
    // gaining it.
    group.LoadDesignTimeIndex(-1);
    shown.window->MirrorModel();
    for (const QAbstractButton* button : widget->Buttons())
        EXPECT_FALSE(button->isChecked());
}

// A name too wide for the list ends in an ellipsis inside the list, and its
// tool tip tells it whole; a name that fits stays as it is, and an "&" is a
// letter, never a shortcut mark.
TEST(MirroringTest, ANameTooLongForTheListEndsInAnEllipsis)
{
    ShownWindow shown;
    ui::RadioGroup& group = shown.model.FunctionSelectionRadioGroup;
    const auto* widget = shown.Find<qt::RadioGroupWidget>("FunctionSelectionRadioGroup");
    const QString longName = QStringLiteral("StrIComp_a_guest_with_a_name_much_too_long_for_the_list");
    // Enough items for the list to scroll, as the field with its guests does.
    group.items.clear();
    for (int index = 0; index < 60; ++index)
        group.items.push_back("StrIComp_QVR_IA32_15_" + QString::number(index).toStdString());
    group.items[57] = longName.toStdString();
    group.items[58] = "R&D <i>it</i>";
    group.LoadDesignTimeIndex(0);
    shown.window->MirrorModel();
    // Layout work travels as posted events and can cause more of them, such as a resize when the
    // scroll bar appears, so the queue is emptied several times before widths are measured.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    const auto* list = widget->findChild<QScrollArea*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_EQ(list->widget()->width(), list->viewport()->width()) << "the list fits beside its scroll bar";

    auto item = [&](int index) {
        return widget->findChild<QAbstractButton*>(QStringLiteral("FunctionSelectionRadioGroupItem%1").arg(index));
    };
    QAbstractButton* cut = item(57);
    // U+2026 is a single character, so chopped(1) below takes off the whole ellipsis, and the rest
    // must be the beginning of the full name.
    EXPECT_TRUE(cut->text().endsWith(QChar(0x2026))) << cut->text().toStdString();
    EXPECT_TRUE(longName.startsWith(cut->text().chopped(1)));
    EXPECT_LE(cut->fontMetrics().horizontalAdvance(cut->text()), cut->width());
    // Qt renders a tool tip as rich text if it looks like markup, so the name is expected in
    // converted form, which shows it literally and on one line.
    EXPECT_EQ(cut->toolTip(), Qt::convertFromPlainText(longName, Qt::WhiteSpaceNoWrap));
    EXPECT_EQ(item(56)->text(), QStringLiteral("StrIComp_QVR_IA32_15_56"));
    EXPECT_TRUE(item(56)->toolTip().isEmpty());
    // A button reads a single "&" as a shortcut mark and "&&" as the letter, so only the ampersand
    // is doubled while the tags stay as typed.
    EXPECT_EQ(item(58)->text(), QStringLiteral("R&&D <i>it</i>")) << "shows R&D, with no underlined letter";
}

} // namespace
} // namespace qt_test
