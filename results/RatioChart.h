#pragma once

#include "results/Rankings.h"

#include <string>
#include <vector>

namespace results {

// One bar of a ratio chart.
struct ChartBar {
    std::string label;
    double ratio = 0;
    Validation validation = Validation::NotValidated;
};

// An inline SVG of horizontal bars, one per entry in the order given, each
// as long as its ratio, with a line at the reference's 1.0 and the value at
// the bar's end; the colour says how the algorithm fared in validation.
std::string RatioChartSvg(const std::vector<ChartBar>& bars, const std::string& title);

// Text for the site's UTF-8 HTML and SVG: &, <, >, " and ' as entities, and
// 8-bit text that is no UTF-8 (an older machine's texts) read as Windows-1252.
std::string EscapeMarkup(const std::string& text);

} // namespace results
