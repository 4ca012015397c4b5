#include "frontends/qt/Glyphs.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <future>

namespace qt {
namespace {

// Glyphs are drawn on a 16 by 16 grid, the size a speed button shows.
constexpr int kGlyphSize = 16;

// The colours one state of a glyph is drawn in.
struct Ink {
    QColor body;
    QColor detail;
    QColor paper;
    QColor outline;
};

const Ink kNormalInk{QColor(40, 80, 160), QColor(200, 200, 200), QColor(255, 255, 255), QColor(20, 30, 60)};
// Disabled glyphs are flat greys, as toolbar glyphs of the desktop are.
const Ink kDisabledInk{QColor(160, 160, 160), QColor(200, 200, 200), QColor(225, 225, 225), QColor(128, 128, 128)};

using GlyphPainter = std::function<void(QPainter&, const Ink&)>;

QPixmap DrawGlyph(const GlyphPainter& draw, const Ink& ink)
{
    QPixmap pixmap(kGlyphSize, kGlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter, ink);
    return pixmap;
}

QIcon TwoStateIcon(const GlyphPainter& draw)
{
    QIcon icon;
    icon.addPixmap(DrawGlyph(draw, kNormalInk), QIcon::Normal);
    icon.addPixmap(DrawGlyph(draw, kDisabledInk), QIcon::Disabled);
    return icon;
}

// A floppy disk: body, metal shutter at the top, label at the bottom.
void DrawDisk(QPainter& painter, const Ink& ink)
{
    painter.setPen(ink.outline);
    painter.setBrush(ink.body);
    painter.drawRect(1, 1, 13, 13);
    painter.setBrush(ink.detail);
    painter.drawRect(4, 1, 7, 4);
    painter.fillRect(8, 2, 2, 2, ink.body);
    painter.setBrush(ink.paper);
    painter.drawRect(3, 8, 9, 6);
    painter.setPen(ink.detail);
    painter.drawLine(5, 10, 10, 10);
    painter.drawLine(5, 12, 10, 12);
}

// A printer: paper in the feed, the body, a sheet coming out at the front.
void DrawPrinter(QPainter& painter, const Ink& ink)
{
    painter.setPen(ink.outline);
    painter.setBrush(ink.paper);
    painter.drawRect(4, 1, 7, 5);
    painter.setBrush(ink.body);
    painter.drawRect(1, 6, 13, 6);
    painter.setBrush(ink.paper);
    painter.drawRect(4, 10, 7, 5);
    painter.setPen(ink.detail);
    painter.drawLine(5, 12, 9, 12);
    painter.fillRect(11, 8, 2, 1, ink.detail);
}

// An information sign: a white "i" in a blue disc.
void DrawInformation(QPainter& painter, const Ink& ink)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(ink.outline);
    painter.setBrush(ink.body);
    painter.drawEllipse(QRectF(0.5, 0.5, 14.5, 14.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink.paper);
    painter.drawEllipse(QRectF(6.5, 2.8, 2.6, 2.6));
    painter.drawRect(QRectF(6.6, 6.5, 2.4, 6.3));
}

// A cross, as on a window's close box.
void DrawCross(QPainter& painter, const Ink& ink)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ink.outline, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, 4), QPointF(12, 12));
    painter.drawLine(QPointF(12, 4), QPointF(4, 12));
}

} // namespace

QIcon SaveGlyph()
{
    return TwoStateIcon(DrawDisk);
}

QIcon PrintGlyph()
{
    return TwoStateIcon(DrawPrinter);
}

QIcon AboutGlyph()
{
    return TwoStateIcon(DrawInformation);
}

QIcon CloseGlyph()
{
    return TwoStateIcon(DrawCross);
}

QImage ProgramIconImage(int size)
{
    // Two letter tiles, "A" and "a", joined by an equals sign: case does not count.
    // The format a transparent pixmap has, so that both draw alike.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(size / 64.0, size / 64.0);

    QLinearGradient background(0, 0, 0, 64);
    background.setColorAt(0, QColor(70, 120, 210));
    background.setColorAt(1, QColor(30, 60, 140));
    painter.setPen(QPen(QColor(20, 40, 100), 2));
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(30);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(4, 8, 28, 40), Qt::AlignCenter, QStringLiteral("A"));
    painter.drawText(QRectF(32, 8, 28, 40), Qt::AlignCenter, QStringLiteral("a"));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 220, 120));
    painter.drawRoundedRect(QRectF(18, 48, 28, 4), 2, 2);
    painter.drawRoundedRect(QRectF(18, 54, 28, 4), 2, 2);
    return image;
}

QPixmap ProgramIconPixmap(int size)
{
    return QPixmap::fromImage(ProgramIconImage(size));
}

namespace {

// The largest size, drawn once; smaller ones are scaled from it when asked
// for, so that opening the window draws no more than it shows.
constexpr int kProgramIconSize = 64;

std::future<QImage>& StartedProgramIcon()
{
    static std::future<QImage> drawing;
    return drawing;
}

} // namespace

void StartDrawingProgramIcon()
{
    // Its own font and drawing are the window's longest step that needs no widget.
    StartedProgramIcon() = std::async(std::launch::async, [] { return ProgramIconImage(kProgramIconSize); });
}

QIcon ProgramIcon()
{
    std::future<QImage>& drawing = StartedProgramIcon();
    return QIcon(QPixmap::fromImage(drawing.valid() ? drawing.get() : ProgramIconImage(kProgramIconSize)));
}

} // namespace qt
