#include "frontends/charts/ReportCharts.h"

#include "report/ReportLines.h"
#include "text/TextEncoding.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <string_view>

namespace charts {
namespace {

constexpr int kChartWidth = 1000;

// Dark red, apart from the workloads' colours.
const QColor kReferenceLineColor(139, 0, 0);

// Qt Charts reads its titles, labels and legend texts as rich text: a name is
// escaped so that "a<b" or "<i>it</i>" shows as it is written.
QString LiteralText(const std::string& name)
{
    return QString::fromStdString(text::ShownText(name)).toHtmlEscaped();
}

// Each bar's total written just past its end, placed when the chart is
// painted, so that it follows every resize of the plot.
class BarTotalsItem final : public QGraphicsItem {
public:
    BarTotalsItem(QChart& chart, QAbstractSeries& series, std::vector<int> totals)
        : QGraphicsItem(&chart), chart_(chart), series_(series), totals_(std::move(totals))
    {
        // Above the bars and the grid.
        setZValue(100);
        QObject::connect(&chart, &QChart::plotAreaChanged, &chart, [this] {
            prepareGeometryChange();
            update();
        });
    }

    QRectF boundingRect() const override { return chart_.rect(); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setFont(chart_.font());
        painter->setPen(chart_.axes(Qt::Horizontal).value(0)->labelsColor());
        const QFontMetricsF metrics(painter->font());
        const qreal centre = (metrics.ascent() - metrics.descent()) / 2;
        for (std::size_t row = 0; row < totals_.size(); ++row) {
            const QPointF end = chart_.mapToPosition(QPointF(totals_[row], static_cast<qreal>(row)), &series_);
            painter->save();
            painter->translate(end.x() + metrics.averageCharWidth(), end.y() + centre);
            painter->drawText(QPointF(0, 0), QString::number(totals_[row]));
            painter->restore();
        }
    }

private:
    QChart& chart_;
    QAbstractSeries& series_;
    std::vector<int> totals_; // from the bottom bar up
};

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

// The reference's total, the smallest when the report holds it more than
// once: an entry beats the reference only where it beats its best run.
std::optional<int> ReferenceTotal(const std::vector<ResultBar>& bars)
{
    std::optional<int> best;
    for (const ResultBar& bar : bars)
        if (bar.displayName == report::kReferenceName && (!best || bar.total < *best))
            best = bar.total;
    return best;
}

// A line across every bar at the reference's total: a bar that ends short
// of it is faster than the reference.
void AddReferenceLine(QChart& chart, QAbstractAxis& categories, QAbstractAxis& values, int total, std::size_t barCount)
{
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("reference total (%1): %2")
                      .arg(LiteralText(std::string(report::kReferenceName)))
                      .arg(total));
    // From the bottom edge of the lowest bar's band to the top edge of the highest's.
    line->append(total, -0.5);
    line->append(total, static_cast<qreal>(barCount) - 0.5);
    QPen pen(kReferenceLineColor, 2, Qt::DashLine);
    line->setPen(pen);
    chart.addSeries(line);
    line->attachAxis(&categories);
    line->attachAxis(&values);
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
        labels << LiteralText(bar->label);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    chart->addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);

    auto* values = new QValueAxis;
    values->setTitleText(QStringLiteral("weighted time per workload (units of 1/258, 1/325, 1/255 s); bar length = total"));
    int largest = 0;
    for (const ResultBar& bar : bars)
        largest = std::max(largest, bar.total);
    // Room past the longest bar for its total.
    values->setRange(0, std::max(1, largest) * 1.08);
    values->applyNiceNumbers();
    values->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    // Without bars the axes would only show a made-up range.
    categories->setVisible(!bars.empty());
    values->setVisible(!bars.empty());

    std::vector<int> totals;
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar)
        totals.push_back(bar->total);
    new BarTotalsItem(*chart, *series, std::move(totals));
    if (const std::optional<int> reference = ReferenceTotal(bars))
        AddReferenceLine(*chart, *categories, *values, *reference, bars.size());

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
        const QString label = QStringLiteral("%1 (%2 %)").arg(LiteralText(entry.displayName)).arg(entry.spreadPercent, 0, 'f', 1);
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

ReportChartsWidget::ReportChartsWidget(const report::ReportEntries& entries, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    const std::vector<ResultBar> bars = BenchmarkBars(entries);
    benchmarkView_ = ViewOf(CreateBenchmarkChart(bars, FailureLineCount(entries)), BenchmarkChartSize(bars.size()), this);
    benchmarkView_->setObjectName(QStringLiteral("BenchmarkChart"));
    layout->addWidget(benchmarkView_);
    const std::vector<EntrySpread> repeated = RepeatedResults(entries);
    if (!repeated.empty()) {
        spreadView_ = ViewOf(CreateSpreadChart(repeated), SpreadChartSize(repeated.size()), this);
        spreadView_->setObjectName(QStringLiteral("SpreadChart"));
        layout->addWidget(spreadView_);
    }
}

} // namespace charts
