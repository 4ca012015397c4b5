#include "report/RunHeader.h"

#include "platform/ExecutablePath.h"
#include "sysinfo/ClockRate.h"
#include "sysinfo/CompilerTexts.h"
#include "sysinfo/InstructionSetText.h"
#include "sysinfo/OperatingSystemText.h"
#include "sysinfo/ProcessorDescription.h"
#include "sysinfo/VersionInfo.h"

#include <exception>

namespace report {

SystemRunHeaderSource::SystemRunHeaderSource()
    : executableFileName_(platform::ExecutablePath().filename().string()),
      programVersion_(sysinfo::ProgramVersionText())
{
}

std::string SystemRunHeaderSource::ExecutableFileName()
{
    return executableFileName_;
}

std::string SystemRunHeaderSource::ProgramVersion()
{
    return programVersion_;
}

std::string SystemRunHeaderSource::CompilerSettings()
{
    return sysinfo::CompilerSettingsText();
}

std::string SystemRunHeaderSource::OperatingSystem()
{
    return sysinfo::OperatingSystemText();
}

std::string SystemRunHeaderSource::Processor()
{
    return sysinfo::ProcessorDescription();
}

std::string SystemRunHeaderSource::InstructionSet()
{
    return sysinfo::InstructionSetText();
}

void SystemRunHeaderSource::MeasureClockAhead()
{
    try {
        sysinfo::MeasureClockRate();
    } catch (const std::exception&) {
        // The cache stays empty: the description measures again and raises.
    }
}

std::tm SystemRunHeaderSource::LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

const platform::Locale& SystemRunHeaderSource::Locale()
{
    return platform::SystemLocale();
}

std::array<std::string, 2> ComposeRunHeader(RunKind kind, RunHeaderSource& source)
{
    // One reading serves date and time, so a run started at midnight is not dated a day early.
    const std::tm now = source.LocalNow();
    const platform::Locale& locale = source.Locale();
    const char* const kindWord = kind == RunKind::Validation ? "validation" : "benchmark";
    std::string first = "[";
    first += locale.ShortDate(now);
    first += " ";
    first += locale.LongTime(now);
    first += "] Running \"";
    first += source.ExecutableFileName();
    first += "\" ";
    first += kindWord;
    first += " version ";
    first += source.ProgramVersion();
    first += " with compiler settings: \"";
    first += source.CompilerSettings();
    first += "\".";
    std::string second = "OS: \"";
    second += source.OperatingSystem();
    second += "\". CPU :\"";
    second += source.Processor();
    second += " / ";
    second += source.InstructionSet();
    second += "\".";
    return {std::move(first), std::move(second)};
}

} // namespace report
