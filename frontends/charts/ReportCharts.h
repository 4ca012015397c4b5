#pragma once

#include "frontends/charts/ChartData.h"

#include <QColor>
#include <QSize>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QChart;
class QChartView;

namespace charts {

// The flat colour of each workload, in the order of report::kWorkloadNames.
QColor WorkloadColor(int workload);

// One horizontal bar per result line, stacked by workload, the first bar on
// top; the title counts the failure lines left out.
std::unique_ptr<QChart> CreateBenchmarkChart(const std::vector<ResultBar>& bars, std::size_t failureLines);

// One box per repeated entry: smallest total, quartiles, median and largest.
std::unique_ptr<QChart> CreateSpreadChart(const std::vector<EntrySpread>& entries);

// The size each chart is drawn at: the benchmark chart grows with its bars.
QSize BenchmarkChartSize(std::size_t barCount);
QSize SpreadChartSize(std::size_t entryCount);

// The charts of a report, one above the other: its result lines, then the
// spread of the entries it holds more than once (when it holds any).
class ReportChartsWidget : public QWidget {
public:
    explicit ReportChartsWidget(const report::ReportEntries& entries, QWidget* parent = nullptr);

    QChartView* BenchmarkView() const { return benchmarkView_; }
    QChartView* SpreadView() const { return spreadView_; }

private:
    QChartView* benchmarkView_ = nullptr;
    QChartView* spreadView_ = nullptr;
};

} // namespace charts
