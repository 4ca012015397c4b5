#pragma once

#include "report/ReportEntry.h"
#include "ui/Services.h"

#include <QWidget>

#include <string>
#include <vector>

namespace charts {

// The dialogs the chart window asks: where to save, and what went wrong.
struct ChartWindowDialogs {
    ui::SaveDialog& saveDialog;
    ui::ErrorBox& errorBox;
};

// A window of its own showing the charts of the report, with buttons that
// save them as PNG or SVG; it deletes itself when closed. The dialogs must
// outlive it.
QWidget* OpenChartWindow(const report::ReportEntries& entries, QWidget* owner, const ChartWindowDialogs& dialogs);

// Shows the report as it stands now in a window OpenChartWindow opened,
// keeping the place the window is scrolled to; any other widget is left alone.
void ShowChartReport(QWidget* chartWindow, const report::ReportEntries& entries);

} // namespace charts
