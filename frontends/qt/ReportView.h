#pragma once

#include "frontends/qt/DialogOwner.h"
#include "frontends/qt/QtSaveDialog.h"
#include "frontends/qt/QtServices.h"
#include "report/ReportEntry.h"
#include "ui/RichEdit.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <string>
#include <vector>

namespace qt {

// The report pane: a read-only plain-text view with both scroll bars and
// tab stops, kept equal to the model's lines.
class ReportView : public QPlainTextEdit {
public:
    explicit ReportView(QWidget* parent);
    // Closes the chart window, whose dialogs are the view's.
    ~ReportView() override;

    // Shows exactly the report's lines. Only the lines from the first one
    // that differs from what is shown are rewritten, so appending to a long
    // report stays cheap. A view scrolled to its end follows new lines, and
    // an open chart window shows the report's records.
    void ShowReport(const ui::RichEdit& report);

    // Tab stops in points, converted with the screen's logical resolution.
    void SetTabStops(const std::vector<double>& points);

protected:
    // The standard menu of a read-only text, and "Chart...", which opens the
    // charts of the shown lines in a window of their own, or brings the one
    // already open to the front; and "Benchmark Data...", which times the
    // real-data workloads and shows their table in a window of its own.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::vector<std::string> shown_;
    // The records of the lines shown, which the charts are drawn from.
    report::ReportEntries shownEntries_;
    std::vector<double> tabStopsPoints_;
    QPointer<QWidget> chartWindow_;
    // "Benchmark Data...": the real-data benchmark's window, while it is open.
    QPointer<QWidget> dataWindow_;
    // The chart window's own save dialog and error box.
    DialogOwner chartDialogOwner_;
    QtSaveDialog chartSaveDialog_{chartDialogOwner_};
    QtErrorBox chartErrorBox_{chartDialogOwner_};
};

} // namespace qt
