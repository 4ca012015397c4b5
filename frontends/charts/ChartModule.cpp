/*
 * Finds the chart module, loads it on first use and passes chart writing on to it.
 * ProgramChartModule joins the steps: it takes the path from ChartModulePath, has LoadChartModule
 * fetch the function table, and keeps a pointer to that table for later calls.
 */
#include "frontends/charts/ChartModule.h"

#include "platform/ExecutablePath.h"

#include <mutex>
#include <stdexcept>

namespace charts {
namespace {

// Where installing puts the module, relative to the program's folder (set by the build).
constexpr const char* kInstalledChartModuleFolder = DOVI_INSTALLED_CHART_MODULE_FOLDER;

} // namespace

const ChartModule& LoadChartModule(const std::filesystem::path& file, platform::DynamicLoader& loader)
{
    const std::string path = file.string();
    std::string reason;
    void* library = loader.Open(path, reason);
    if (library == nullptr)
        throw std::runtime_error("Charts cannot be drawn: " + path + ": " + reason);
    void* entry = loader.FindSymbol(library, kChartModuleEntry, reason);
    if (entry == nullptr) {
        loader.Close(library);
        throw std::runtime_error("Charts cannot be drawn: " + path + ": " + reason);
    }
    // The module stays loaded: the windows it opens run its code.
    return *reinterpret_cast<const ChartModule* (*)()>(entry)();
}

std::filesystem::path ChartModulePath(const std::filesystem::path& programFolder)
{
    const std::filesystem::path beside = programFolder / kChartModuleFile;
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as absent and
    // leads to the installed location, which is returned unchecked.
    if (std::filesystem::exists(beside, error))
        return beside;
    return (programFolder / kInstalledChartModuleFolder / kChartModuleFile).lexically_normal();
}

const ChartModule& ProgramChartModule()
{
    static std::mutex loading;
    static const ChartModule* loaded = nullptr;
    const std::lock_guard lock(loading);
    // Set only once loading has succeeded, so a throw leaves it null and the next call tries
    // again. The lock keeps two threads from loading at once.
    if (loaded == nullptr)
        loaded = &LoadChartModule(ChartModulePath(platform::ExecutablePath().parent_path()),
                                  platform::SystemDynamicLoader());
    return *loaded;
}

void WriteChartFileThroughModule(const report::ReportEntries& entries, const std::filesystem::path& file)
{
    ProgramChartModule().writeChartFile(entries, file);
}

} // namespace charts
