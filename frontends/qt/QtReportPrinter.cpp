/*
 * Prints a report on the default printer, which is looked up anew at each call; a null answer
 * stops the job before a QPrinter is made.
 */
#include "frontends/qt/QtReportPrinter.h"

#include "frontends/qt/ReportPrinting.h"

#include <QPrinter>

#include <stdexcept>

namespace qt {

void QtReportPrinter::Print(const std::string& documentTitle, const std::vector<std::string>& lines,
                            const ui::PrintLayout& layout)
{
    const QPrinterInfo info = defaultPrinter_();
    if (info.isNull())
        throw std::runtime_error("No printer is available");
    QPrinter printer(info, QPrinter::HighResolution);
    PrintReport(printer, documentTitle, lines, layout);
}

} // namespace qt
