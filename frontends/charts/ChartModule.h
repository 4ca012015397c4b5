#pragma once

#include "platform/DynamicLibrary.h"
#include "report/ReportEntry.h"

#include <filesystem>
#include <string>
#include <vector>

class QWidget;

namespace charts {

struct ChartWindowDialogs;

// What the chart module offers the program. Qt Charts is loaded with the
// module, when the first chart is asked for, not at every start.
struct ChartModule {
    // As WriteChartFile in ChartFile.h.
    void (*writeChartFile)(const report::ReportEntries& entries, const std::filesystem::path& file);
    // As OpenChartWindow in ChartWindow.h.
    QWidget* (*openChartWindow)(const report::ReportEntries& entries, QWidget* owner,
                                const ChartWindowDialogs& dialogs);
    // As ShowChartReport in ChartWindow.h.
    void (*showChartReport)(QWidget* chartWindow, const report::ReportEntries& entries);
};

// The module's file, built beside the program and installed under lib/,
// and the function in it that returns its ChartModule.
inline constexpr const char* kChartModuleFile = "DovIZuraVU-charts.so";
inline constexpr const char* kChartModuleEntry = "dovi_chart_module";

// Loads the module at this path through the loader: its functions, or
// std::runtime_error saying why charts cannot be drawn.
const ChartModule& LoadChartModule(const std::filesystem::path& file, platform::DynamicLoader& loader);

// Where the program in programFolder finds the module: beside itself when
// the file is there (the build tree), else where installing puts it.
std::filesystem::path ChartModulePath(const std::filesystem::path& programFolder);

// The module of the running program (see ChartModulePath), loaded on the first call and kept.
// A failed load throws again on the next call.
const ChartModule& ProgramChartModule();

// WriteChartFile through ProgramChartModule(), for the form's chart writer.
void WriteChartFileThroughModule(const report::ReportEntries& entries, const std::filesystem::path& file);

} // namespace charts
