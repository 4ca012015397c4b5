/*
 * Turns tab stops in points into a Qt text option.
 */
#include "frontends/qt/ReportTextOption.h"

#include <QList>

namespace qt {

QTextOption ReportTextOption(const std::vector<double>& tabStopsPoints, double dotsPerInch, QTextOption::WrapMode wrap)
{
    constexpr double kPointsPerInch = 72.0;
    QList<QTextOption::Tab> tabs;
    // At 96 dots per inch, a stop at 36 points becomes 36 * 96 / 72 = 48 pixels.
    for (double points : tabStopsPoints)
        tabs.append(QTextOption::Tab(points * dotsPerInch / kPointsPerInch, QTextOption::LeftTab));
    QTextOption option;
    option.setTabs(tabs);
    option.setWrapMode(wrap);
    return option;
}

} // namespace qt
