#include "frontends/charts/ChartModule.h"

#include "platform/ExecutablePath.h"

#include <mutex>
#include <stdexcept>

namespace charts {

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

const ChartModule& ProgramChartModule()
{
    static std::mutex loading;
    static const ChartModule* loaded = nullptr;
    const std::lock_guard lock(loading);
    if (loaded == nullptr)
        loaded = &LoadChartModule(platform::ExecutablePath().parent_path() / kChartModuleFile,
                                  platform::SystemDynamicLoader());
    return *loaded;
}

void WriteChartFileThroughModule(const std::vector<std::string>& reportLines, const std::filesystem::path& file)
{
    ProgramChartModule().writeChartFile(reportLines, file);
}

} // namespace charts
