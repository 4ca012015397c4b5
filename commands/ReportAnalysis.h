#pragma once

#include "platform/Locale.h"
#include "ui/MainWindow.h"

namespace benchmarking {

// The spread of two totals in percent, 100 * |x - y| / ((x + y) / 2).
// Two zeros throw std::domain_error("Invalid floating point operation"),
// another pair with a zero mean std::domain_error("Floating point division by zero").
double Spread(double x, double y);

// Bubble-sorts the report pane by each line's last field read as a number,
// ascending; equal values keep their order. A last field that is not a
// number throws std::invalid_argument (see ConvertToFloat), leaving the
// exchanges made so far.
void SortReport(ui::RichEdit& report, const platform::Locale& locale);

// Shows the widest pair of lines with equal display names (the last of
// several equally wide) in SpreadBench1Edit, SpreadBench2Edit,
// MaxSpreadBenchPercentageEdit (graded green, yellow above 1.0, red above
// 3.0) and FunctionNameEdit, repainting at every change. A pane of fewer
// than two lines leaves the display as it is. Errors from Spread propagate.
void AnalyseSpread(ui::MainWindow& window, const platform::Locale& locale);

// Shows the widest pair of alignment copies of one algorithm (the first of
// several equally wide, never a spread of 0) in AlignSpreadBench1Edit,
// AlignSpreadBench2Edit, AlignMaxSpreadBenchPercentageEdit,
// AlignFunctionName1Edit and AlignFunctionName2Edit; colours stay.
void AnalyseAlignmentSpread(ui::MainWindow& window, const platform::Locale& locale);

} // namespace benchmarking
