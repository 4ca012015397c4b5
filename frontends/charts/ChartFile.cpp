#include "frontends/charts/ChartFile.h"

#include "frontends/charts/ReportCharts.h"
#include "platform/AtomicFile.h"
#include "report/ChartFormat.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <stdexcept>

namespace charts {
namespace {

// The charts in a scene, one above the other, and the size they take.
struct ChartScene {
    QGraphicsScene scene;
    QSize size;
};

void Place(ChartScene& target, std::unique_ptr<QChart> chart, QSize size)
{
    chart->setGeometry(QRectF(QPointF(0, target.size.height()), QSizeF(size)));
    target.scene.addItem(chart.release());
    target.size = QSize(std::max(target.size.width(), size.width()), target.size.height() + size.height());
}

void BuildScene(ChartScene& target, const report::ReportEntries& entries)
{
    const std::vector<ResultBar> bars = BenchmarkBars(entries);
    Place(target, CreateBenchmarkChart(bars, FailureLineCount(entries)), BenchmarkChartSize(bars.size()));
    const std::vector<EntrySpread> repeated = RepeatedResults(entries);
    if (!repeated.empty())
        Place(target, CreateSpreadChart(repeated), SpreadChartSize(repeated.size()));
    target.scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(target.size)));
}

void Draw(ChartScene& source, QPaintDevice& device)
{
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    source.scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(source.size)), source.scene.sceneRect());
}

QtMessageHandler qtHandler = nullptr;

// Qt's own notes (a missing XDG_RUNTIME_DIR among them) are not the
// console's to show: its standard error holds outcomes, progress and
// errors. Critical and fatal messages still reach Qt's handler.
void DropQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg) && qtHandler != nullptr)
        qtHandler(type, context, message);
}

// Console and batch runs have no application; charts need one, without a
// display, and it stays quiet.
void EnsureApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    qtHandler = qInstallMessageHandler(DropQtNotes);
    static int argc = 3;
    static char name[] = "DovIZuraVU";
    static char platformOption[] = "-platform";
    static char platformName[] = "offscreen";
    static char* argv[] = {name, platformOption, platformName, nullptr};
    // Kept until the process ends: an application torn down among the static
    // destructors can outlive what it depends on.
    new QApplication(argc, argv);
}

} // namespace

QImage RenderChartImage(const report::ReportEntries& entries)
{
    ChartScene source;
    BuildScene(source, entries);
    QImage image(source.size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    Draw(source, image);
    return image;
}

QByteArray RenderChartSvg(const report::ReportEntries& entries)
{
    ChartScene source;
    BuildScene(source, entries);
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(source.size);
    generator.setViewBox(QRect(QPoint(0, 0), source.size));
    generator.setTitle(QStringLiteral("StrIComp benchmark charts"));
    Draw(source, generator);
    return buffer.data();
}

void WriteChartFile(const report::ReportEntries& entries, const std::filesystem::path& file)
{
    const report::ChartFormat format = report::ChartFormatOf(file.string());
    if (format == report::ChartFormat::Unknown)
        throw std::invalid_argument("A chart file ends in .png or .svg: \"" + file.string() + "\"");
    EnsureApplication();
    QByteArray bytes;
    if (format == report::ChartFormat::Svg) {
        bytes = RenderChartSvg(entries);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        RenderChartImage(entries).save(&buffer, "PNG");
    }
    platform::ReplaceFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace charts
