#pragma once

#include "ui/Services.h"

#include <string>
#include <vector>

class QPrinter;

namespace qt {

// Prints the lines as one job on the printer (a real one or a PDF file):
// the layout's font and tab stops, filling each page's printable area and
// starting a new page as needed. Throws std::runtime_error when the job
// cannot be started or a page cannot be added.
void PrintReport(QPrinter& printer, const std::string& documentTitle, const std::vector<std::string>& lines,
                 const ui::PrintLayout& layout);

} // namespace qt
