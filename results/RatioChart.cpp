/*
 * Builds one SVG string from top to bottom: title, a row of label, bar and value for each entry,
 * then the reference line. A single scale, in pixels per unit of ratio, is fixed from the largest
 * ratio before any row is drawn, and both the bars and the reference line use it, so they can be
 * compared by eye. Labels and title go through EscapeMarkup on their way into the markup.
 */
#include "results/RatioChart.h"

#include "text/TextEncoding.h"
#include "results/RankingReport.h"

#include <algorithm>
#include <cstdio>

namespace results {
namespace {

constexpr int kLabelWidth = 260;
constexpr int kBarArea = 420;
constexpr int kValueWidth = 70;
constexpr int kRowHeight = 20;
constexpr int kTop = 40;

// NotValidated leaves the switch for the grey below it, as would a value outside the enum.
const char* BarColour(Validation validation)
{
    switch (validation) {
    case Validation::Passed:
        return "#3a7d44";
    case Validation::Failed:
        return "#c0392b";
    case Validation::NotValidated:
        break;
    }
    return "#8c8c8c";
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

std::string EscapeMarkup(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // The text is made UTF-8 before the loop goes through it byte by byte: bytes of a multi-byte
    // character are all 0x80 or above, so none can match the five ASCII cases. Text already
    // escaped is escaped again: "&lt;" becomes "&amp;lt;".
    for (const char c : text::ShownText(text)) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string RatioChartSvg(const std::vector<ChartBar>& bars, const std::string& title)
{
    // Starting at 1 keeps the reference line inside the bar area when every ratio is smaller, and
    // gives an empty chart a divisor. With a largest ratio of 2 the scale is 210, so a ratio of
    // 1.5 is 315 wide and the reference stands at 260 + 210 = 470.
    double largest = 1;
    for (const ChartBar& bar : bars)
        largest = std::max(largest, bar.ratio);
    const double scale = kBarArea / largest;
    const int width = kLabelWidth + kBarArea + kValueWidth;
    const int height = kTop + static_cast<int>(bars.size()) * kRowHeight + 10;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" width=\"" + std::to_string(width) +
                      "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
                      std::to_string(height) + "\" role=\"img\" aria-label=\"" + EscapeMarkup(title) + "\">\n";
    svg += "<title>" + EscapeMarkup(title) + "</title>\n";
    svg += "<text x=\"0\" y=\"14\" class=\"chart-title\">" + EscapeMarkup(title) + "</text>\n";
    int y = kTop;
    for (const ChartBar& bar : bars) {
        // A ratio near 0 still gets one pixel, so its colour can be seen.
        const double length = std::max(1.0, bar.ratio * scale);
        svg += "<text x=\"" + std::to_string(kLabelWidth - 6) + "\" y=\"" + std::to_string(y + 14) +
               "\" text-anchor=\"end\">" + EscapeMarkup(bar.label) + "</text>";
        svg += "<rect x=\"" + std::to_string(kLabelWidth) + "\" y=\"" + std::to_string(y + 3) + "\" width=\"" +
               Number(length) + "\" height=\"" + std::to_string(kRowHeight - 6) + "\" fill=\"" +
               BarColour(bar.validation) + "\"/>";
        svg += "<text x=\"" + Number(kLabelWidth + length + 4) + "\" y=\"" + std::to_string(y + 14) + "\">" +
               RatioText(bar.ratio) + "</text>\n";
        y += kRowHeight;
    }
    // Drawn after the rows, since SVG paints in document order and the line must lie over the
    // bars; y is now the bottom of the last row.
    const std::string reference = Number(kLabelWidth + scale);
    svg += "<line x1=\"" + reference + "\" y1=\"" + std::to_string(kTop - 4) + "\" x2=\"" + reference + "\" y2=\"" +
           std::to_string(y + 2) + "\" stroke=\"#222\" stroke-dasharray=\"4 3\"/>\n";
    svg += "<text x=\"" + reference + "\" y=\"" + std::to_string(kTop - 8) +
           "\" text-anchor=\"middle\" class=\"chart-note\">reference 1.0</text>\n";
    svg += "</svg>\n";
    return svg;
}

} // namespace results
