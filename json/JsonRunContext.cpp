/*
 * Describes the machine and build behind a run, for the JSON writer to put at the head of its
 * document. The local time, taken once, passes through JsonDate; the other facts are read from the
 * system, the build's NDEBUG setting or the caller's machine description.
 */
#include "json/JsonRun.h"

#include "platform/ExecutablePath.h"
#include "sysinfo/ClockRate.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace json {

std::string JsonDate(const std::tm& local)
{
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    // The sign is written apart from the size, so -210 minutes gives -03:30 and -30 gives -00:30,
    // where a signed hour of 0 would lose its minus.
    const long offsetMinutes = local.tm_gmtoff / 60;
    const long magnitude = std::labs(offsetMinutes);
    char offset[48] = {};
    std::snprintf(offset, sizeof offset, "%c%02ld:%02ld", offsetMinutes < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return std::string(text) + offset;
}

JsonRunContext SystemJsonRunContext(const report::MachineDescription& machine)
{
    JsonRunContext context;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    context.date = JsonDate(local);
    context.hostName = sysinfo::HostName();
    context.executable = platform::ExecutablePath().string();
    context.logicalProcessors = static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN));
    context.clockMhz = sysinfo::MeasureClockRate() / 1'000'000.0;
    context.frequencyScaling = sysinfo::ReadFrequencyScaling(sysinfo::SystemProcessorFolder());
    context.caches = sysinfo::ReadCaches(sysinfo::SystemProcessorFolder());
    context.loadAverages = sysinfo::LoadAverages();
#ifdef NDEBUG
    context.buildType = "release";
#else
    context.buildType = "debug";
#endif
    context.machine = machine;
    return context;
}

} // namespace json
