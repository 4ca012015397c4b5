/*
 * Keeps a read-only text pane equal to a list of lines and opens the chart and benchmark windows
 * from its context menu. ShowLines compares new lines with shown_, rewrites the document from the
 * first difference and stores the new list, which also feeds the chart window. Both windows are
 * held by guarded pointers that turn null when a window is destroyed, so the next menu choice then
 * opens a new one.
 */
#include "frontends/qt/ReportView.h"

#include "commands/RealDataBenchmark.h"
#include "frontends/charts/ChartModule.h"
#include "frontends/charts/ChartWindow.h"
#include "frontends/qt/DialogOwner.h"
#include "frontends/qt/QtServices.h"
#include "frontends/qt/RealDataWindow.h"
#include "frontends/qt/ReportTextOption.h"
#include "frontends/qt/WindowText.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <exception>

namespace qt {
namespace {

// The lines from first on, each started on a new paragraph unless it is the document's first.
QString JoinedFrom(const std::vector<std::string>& lines, std::size_t first)
{
    QString text;
    for (std::size_t index = first; index < lines.size(); ++index) {
        // The break goes in front of a line, since the text ShowLines keeps ends before its last
        // break.
        if (index > 0)
            text += QLatin1Char('\n');
        text += WindowText(lines[index]);
    }
    return text;
}

} // namespace

ReportView::ReportView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

ReportView::~ReportView()
{
    // The chart window uses dialogs that are members here, so it must go before they do.
    delete chartWindow_;
    delete dataWindow_;
}

void ReportView::ShowLines(const std::vector<std::string>& lines)
{
    // With a, b, c shown and a, b, d, e given, firstChanged is 2, and the text after b is replaced
    // by d and e on new paragraphs. A list that only got shorter inserts empty text, which just
    // removes the tail.
    const auto [shownEnd, linesEnd] = std::mismatch(shown_.begin(), shown_.end(), lines.begin(), lines.end());
    const auto firstChanged = static_cast<std::size_t>(shownEnd - shown_.begin());
    if (shownEnd == shown_.end() && linesEnd == lines.end())
        return;

    QScrollBar* scroll = verticalScrollBar();
    // Asked before the edit, which can move the maximum.
    const bool followEnd = scroll->value() == scroll->maximum();

    QTextCursor cursor(document());
    cursor.beginEditBlock();
    if (firstChanged == 0) {
        cursor.select(QTextCursor::Document);
    } else {
        // Keep the unchanged lines; the text from the end of the last one on is rewritten.
        const QTextBlock lastKept = document()->findBlockByNumber(static_cast<int>(firstChanged) - 1);
        // A block's length counts its separator, so one less stops at the end of the line's text.
        cursor.setPosition(lastKept.position() + lastKept.length() - 1);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    cursor.insertText(JoinedFrom(lines, firstChanged));
    cursor.endEditBlock();
    shown_ = lines;

    if (followEnd)
        scroll->setValue(scroll->maximum());
    // The window is open, so the module is loaded.
    if (chartWindow_)
        charts::ProgramChartModule().showChartReport(chartWindow_, shown_);
}

void ReportView::SetTabStops(const std::vector<double>& points)
{
    if (points == tabStopsPoints_)
        return;
    tabStopsPoints_ = points;
    // The option replaces the document's whole one, so NoWrap is given again.
    document()->setDefaultTextOption(ReportTextOption(points, logicalDpiX(), QTextOption::NoWrap));
}

void ReportView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    // The caller owns a standard menu and popup returns at once, so closing the menu has to free
    // it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    QAction* data = menu->addAction(QStringLiteral("Benchmark Data..."));
    data->setObjectName(QStringLiteral("BenchmarkDataAction"));
    connect(data, &QAction::triggered, this, [this] {
        if (dataWindow_) {
            dataWindow_->raise();
            dataWindow_->activateWindow();
            return;
        }
        dataWindow_ = new RealDataWindow(window(), commands::RealDataRoutines());
        dataWindow_->show();
    });
    QAction* chart = menu->addAction(QStringLiteral("Chart..."));
    chart->setObjectName(QStringLiteral("ChartAction"));
    connect(chart, &QAction::triggered, this, [this] {
        if (chartWindow_) {
            chartWindow_->raise();
            chartWindow_->activateWindow();
            return;
        }
        try {
            chartWindow_ = charts::ProgramChartModule().openChartWindow(
                shown_, window(), charts::ChartWindowDialogs{chartSaveDialog_, chartErrorBox_});
            chartDialogOwner_.window = chartWindow_;
        } catch (const std::exception& error) {
            // A program installed without its chart module still runs; only charts are refused.
            const DialogOwner owner{window()};
            QtErrorBox(owner).ShowError(error.what());
        }
    });
    menu->popup(event->globalPos());
}

} // namespace qt
