#include "frontends/charts/ReportCharts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QFontMetrics>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace charts {
namespace {

constexpr int kChartWidth = 1000;

// The height each bar takes: its label, with the padding the axis puts
// around it, must fit, or the axis cuts the label to "...".
int BarPitch()
{
    return std::max(26, 2 * QFontMetrics(QFont()).height());
}

std::unique_ptr<QChart> PlainChart(const QString& title)
{
    auto chart = std::make_unique<QChart>();
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    return chart;
}

QChartView* ViewOf(std::unique_ptr<QChart> chart, QSize size, QWidget* parent)
{
    auto* view = new QChartView(chart.release(), parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(size);
    return view;
}

} // namespace

QColor WorkloadColor(int workload)
{
    static const QColor colors[] = {QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44)};
    return colors[workload];
}

std::unique_ptr<QChart> CreateBenchmarkChart(const std::vector<ResultBar>& bars, std::size_t failureLines)
{
    QString title = bars.empty() ? QStringLiteral("No result lines in the report")
                                 : QStringLiteral("Benchmark results: %1 lines by total, fastest on top; "
                                                  "alignment copies together")
                                       .arg(bars.size());
    if (failureLines > 0)
        title += QStringLiteral(" (%1 failure line%2 not shown)").arg(failureLines).arg(failureLines == 1 ? "" : "s");
    auto chart = PlainChart(title);
    auto* series = new QHorizontalStackedBarSeries;
    for (int workload = 0; workload < static_cast<int>(report::kWorkloadCount); ++workload) {
        const std::string_view name = report::kWorkloadNames[static_cast<std::size_t>(workload)];
        auto* set = new QBarSet(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) +
                                QStringLiteral(" (weighted)"));
        set->setColor(WorkloadColor(workload));
        set->setBorderColor(WorkloadColor(workload));
        // The first bar belongs on top, and the axis counts from the bottom.
        for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar)
            set->append(bar->weighted[static_cast<std::size_t>(workload)]);
        series->append(set);
    }
    series->setBarWidth(0.8);
    chart->addSeries(series);

    QStringList labels;
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar)
        labels << QString::fromStdString(bar->label);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    chart->addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);

    auto* values = new QValueAxis;
    values->setTitleText(QStringLiteral("weighted time per workload (units of 1/258, 1/325, 1/255 s); bar length = total"));
    int largest = 0;
    for (const ResultBar& bar : bars)
        largest = std::max(largest, bar.total);
    values->setRange(0, std::max(1, largest) * 1.05);
    values->applyNiceNumbers();
    values->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    // Without bars the axes would only show a made-up range.
    categories->setVisible(!bars.empty());
    values->setVisible(!bars.empty());

    chart->legend()->setAlignment(Qt::AlignTop);
    return chart;
}

std::unique_ptr<QChart> CreateSpreadChart(const std::vector<EntrySpread>& entries)
{
    auto chart = PlainChart(QStringLiteral("Repeated results: totals per entry (box: quartiles and median; "
                                           "whiskers: fastest and slowest; spread in parentheses)"));
    auto* series = new QBoxPlotSeries;
    QStringList labels;
    int smallest = entries.empty() ? 0 : entries.front().totals.front();
    int largest = 0;
    for (const EntrySpread& entry : entries) {
        const QString label =
            QStringLiteral("%1 (%2 %)").arg(QString::fromStdString(entry.displayName)).arg(entry.spreadPercent, 0, 'f', 1);
        auto* box = new QBoxSet(entry.totals.front(), entry.lowerQuartile, entry.median, entry.upperQuartile,
                                entry.totals.back(), label);
        series->append(box);
        labels << label;
        smallest = std::min(smallest, entry.totals.front());
        largest = std::max(largest, entry.totals.back());
    }
    series->setName(QStringLiteral("totals"));
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    // Upright, the long names fit side by side even for the whole field.
    categories->setLabelsAngle(-90);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    values->setTitleText(QStringLiteral("total"));
    // Spreads are a few percent: a scale from zero would flatten every box.
    values->setRange(smallest * 0.97, std::max(1, largest) * 1.03);
    values->applyNiceNumbers();
    values->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart->legend()->hide();
    return chart;
}

QSize BenchmarkChartSize(std::size_t barCount)
{
    return {kChartWidth, 160 + BarPitch() * static_cast<int>(std::max<std::size_t>(barCount, 4))};
}

QSize SpreadChartSize(std::size_t entryCount)
{
    // The upright labels need room below the boxes, and each its own column:
    // a column narrower than a line of text cuts its label to "...".
    return {std::max(kChartWidth, 160 + BarPitch() * static_cast<int>(entryCount)), 640};
}

ReportChartsWidget::ReportChartsWidget(const std::vector<std::string>& reportLines, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    const std::vector<ResultBar> bars = BenchmarkBars(reportLines);
    benchmarkView_ = ViewOf(CreateBenchmarkChart(bars, FailureLineCount(reportLines)), BenchmarkChartSize(bars.size()), this);
    benchmarkView_->setObjectName(QStringLiteral("BenchmarkChart"));
    layout->addWidget(benchmarkView_);
    const std::vector<EntrySpread> repeated = RepeatedResults(reportLines);
    if (!repeated.empty()) {
        spreadView_ = ViewOf(CreateSpreadChart(repeated), SpreadChartSize(repeated.size()), this);
        spreadView_->setObjectName(QStringLiteral("SpreadChart"));
        layout->addWidget(spreadView_);
    }
}

} // namespace charts
