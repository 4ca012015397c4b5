#pragma once

#include "platform/Locale.h"
#include "ui/MainWindow.h"

namespace commands {

// The spread of two totals in percent, 100 * |x - y| / ((x + y) / 2).
// Two zeros throw std::domain_error("Invalid floating point operation"),
// another pair with a zero mean std::domain_error("Floating point division by zero").
double Spread(double x, double y);

// Bubble-sorts the lines whose last field reads as a number by that number,
// ascending, among the places they hold: every other line (a verdict, Align
// Check's "name TAB digit" lines) keeps its place, and equal values keep
// their order.
void SortReport(ui::RichEdit& report, const platform::Locale& locale);

// The spread analyses read only the lines of a Benchmark run: result lines
// and failure lines (whose total is 9999). Fewer than two such lines leave
// an analysis's display as it is.

// Empty the spread displays (the percentage's colour back to the
// background's) and the alignment-spread displays (colours stay).
void ClearSpreadDisplays(ui::MainWindow& window);
void ClearAlignmentSpreadDisplays(ui::MainWindow& window);

// Shows the widest pair of lines with equal display names (the last of
// several equally wide) in SpreadBench1Edit, SpreadBench2Edit,
// MaxSpreadBenchPercentageEdit (graded green, yellow above 1.0, red above
// 3.0) and FunctionNameEdit, repainting at every change. Errors from Spread
// propagate.
void AnalyseSpread(ui::MainWindow& window, const platform::Locale& locale);

// Shows the widest pair of alignment copies of one algorithm (the first of
// several equally wide, never a spread of 0) in AlignSpreadBench1Edit,
// AlignSpreadBench2Edit, AlignMaxSpreadBenchPercentageEdit,
// AlignFunctionName1Edit and AlignFunctionName2Edit; colours stay.
void AnalyseAlignmentSpread(ui::MainWindow& window, const platform::Locale& locale);

// Both analyses, in this order, over one reading of the pane's lines; an
// error of the first leaves the second unrun.
void AnalyseSpreads(ui::MainWindow& window, const platform::Locale& locale);

} // namespace commands
