#include "app/RunExports.h"

#include <stdexcept>

RunExports::RunExports(std::string jsonFile, std::string chartFile)
    : jsonFile_(std::move(jsonFile)), chartFile_(std::move(chartFile))
{
}

void RunExports::CheckChartWriter() const
{
    if (!chartFile_.empty() && !chartWriter_)
        throw std::runtime_error("--chart=" + chartFile_ +
                                 ": this program was built without Qt, which draws the charts");
}

void RunExports::Add(report::JsonBenchmarkRun run)
{
    if (!jsonFile_.empty())
        log_.benchmarks.push_back(std::move(run));
}

void RunExports::Add(report::JsonValidation validation)
{
    if (!jsonFile_.empty())
        log_.validations.push_back(std::move(validation));
}

void RunExports::Write(const std::vector<std::string>& reportLines) const
{
    if (!jsonFile_.empty())
        report::WriteJsonRun(jsonFile_, contextReader_(), log_);
    if (!chartFile_.empty()) {
        CheckChartWriter();
        chartWriter_(reportLines, chartFile_);
    }
}
