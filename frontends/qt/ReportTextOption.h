#pragma once

#include <QTextOption>

#include <vector>

namespace qt {

// The report's text layout: left-aligned tab stops at the given points from
// the left edge of the text, converted to pixels at dotsPerInch.
QTextOption ReportTextOption(const std::vector<double>& tabStopsPoints, double dotsPerInch, QTextOption::WrapMode wrap);

} // namespace qt
