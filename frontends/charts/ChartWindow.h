#pragma once

#include <QWidget>

#include <string>
#include <vector>

namespace charts {

// A window of its own showing the charts of the report as it stands now;
// it deletes itself when closed.
QWidget* OpenChartWindow(const std::vector<std::string>& reportLines, QWidget* owner);

} // namespace charts
