#include "frontends/qt/ReportPrinting.h"

#include "frontends/qt/ReportTextOption.h"
#include "frontends/qt/WindowFont.h"
#include "frontends/qt/WindowText.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextLayout>

#include <cmath>

#include <stdexcept>

namespace qt {
namespace {

// Lays one report line out at the printer's resolution, wrapped to the page width.
void LayOut(QTextLayout& layout, qreal width)
{
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
}

// Qt lays text out for a printer as for the screen and scales the result by
// the printer's resolution over the screen's, tab positions included: so
// tab positions are given at the resolution Qt's text layout takes as the screen's.
double TextLayoutDotsPerInch()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return std::round(screen->logicalDotsPerInchY());
    return 100;
}

} // namespace

void PrintReport(QPrinter& printer, const std::string& documentTitle, const std::vector<std::string>& lines,
                 const ui::PrintLayout& layout)
{
    printer.setDocName(WindowText(documentTitle));
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("The printer could not start the print job");

    // The painter's origin is the top left of the printable area.
    const qreal pageWidth = printer.width();
    const qreal pageHeight = printer.height();
    const QFont font = WindowFont(layout.fontFamily, layout.fontPoints);
    const QTextOption option =
        ReportTextOption(layout.tabStopsPoints, TextLayoutDotsPerInch(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    qreal top = 0;
    for (const std::string& line : lines) {
        QTextLayout text(WindowText(line), font, &printer);
        text.setTextOption(option);
        LayOut(text, pageWidth);
        const qreal height = text.boundingRect().height();
        if (top > 0 && top + height > pageHeight) {
            if (!printer.newPage())
                throw std::runtime_error("The printer could not start a new page");
            top = 0;
        }
        text.draw(&painter, QPointF(0, top));
        top += height;
    }
    if (!painter.end())
        throw std::runtime_error("The printer could not finish the print job");
}

} // namespace qt
