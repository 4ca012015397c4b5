#pragma once

#include "ui/Color.h"

#include <QColor>
#include <QPalette>

namespace qt {

// The model's colour as Qt draws it: RGB as given, a system colour from the palette.
QColor ResolveColor(const ui::Color& color, const QPalette& palette);

} // namespace qt
