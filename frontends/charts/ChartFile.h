#pragma once

#include "report/ReportEntry.h"

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

namespace charts {

// The report's charts drawn one above the other, as the chart window shows
// them: the result lines, then the repeated results when there are any.
QImage RenderChartImage(const report::ReportEntries& entries);

// The same drawing as SVG text.
QByteArray RenderChartSvg(const report::ReportEntries& entries);

// Writes the drawing as PNG or SVG, by the file's extension in any case,
// replacing the file atomically. Works without a display: when the program
// runs no Qt application, an offscreen one is started and kept. Throws
// std::invalid_argument for any other extension and std::system_error when
// the file cannot be written.
void WriteChartFile(const report::ReportEntries& entries, const std::filesystem::path& file);

} // namespace charts
