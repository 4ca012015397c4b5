#pragma once

#include <QFont>

#include <string>

namespace qt {

// The window's font: the named family where it is installed, otherwise the
// closest common sans-serif face, at the given point size.
QFont WindowFont(const std::string& family, double points);

} // namespace qt
