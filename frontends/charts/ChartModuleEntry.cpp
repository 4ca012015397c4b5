// The entry of the chart module, the one symbol it exports.
#include "frontends/charts/ChartFile.h"
#include "frontends/charts/ChartModule.h"
#include "frontends/charts/ChartWindow.h"

extern "C" __attribute__((visibility("default"))) const charts::ChartModule* dovi_chart_module()
{
    static const charts::ChartModule module{charts::WriteChartFile, charts::OpenChartWindow, charts::ShowChartReport};
    return &module;
}
