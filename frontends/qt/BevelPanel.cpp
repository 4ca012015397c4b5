/*
 * Paints up to two one-pixel bevels, one inside the other, around a background filled from the
 * palette.
 */
#include "frontends/qt/BevelPanel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace qt {

BevelPanel::BevelPanel(Bevel outer, Bevel inner, QWidget* parent) : QWidget(parent), outer_(outer), inner_(inner)
{
    setAutoFillBackground(true);
}

int BevelPanel::BorderWidth() const
{
    return (outer_ == Bevel::None ? 0 : 1) + (inner_ == Bevel::None ? 0 : 1);
}

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect frame = rect();
    for (Bevel bevel : {outer_, inner_}) {
        if (bevel == Bevel::None)
            continue;
        qDrawShadePanel(&painter, frame, palette(), bevel == Bevel::Lowered, 1);
        // Only a drawn bevel moves the frame inwards, so an inner one without an outer starts at
        // the widget's edge.
        frame.adjust(1, 1, -1, -1);
    }
}

} // namespace qt
