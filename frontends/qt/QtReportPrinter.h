#pragma once

#include "ui/Services.h"

#include <QPrinterInfo>

#include <functional>
#include <utility>

namespace qt {

// Prints the report on the default printer, one job, no dialog.
class QtReportPrinter final : public ui::ReportPrinter {
public:
    // Where the default printer comes from; tests stand in for the system's.
    using PrinterLookup = std::function<QPrinterInfo()>;
    explicit QtReportPrinter(PrinterLookup defaultPrinter = &QPrinterInfo::defaultPrinter)
        : defaultPrinter_(std::move(defaultPrinter)) {}

    // Throws std::runtime_error("No printer is available") when there is no default printer.
    void Print(const std::string& documentTitle, const std::vector<std::string>& lines,
               const ui::PrintLayout& layout) override;

private:
    PrinterLookup defaultPrinter_;
};

} // namespace qt
