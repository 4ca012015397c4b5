/*
 * Composes the two lines that head a run and reads them back into the same texts. RunHeaderNow
 * gathers the texts from a source, ComposeRunHeader joins them with fixed separators, and
 * ReadRunHeader splits at those same separators. The system source caches the machine description,
 * so only its first successful call pays for it.
 */
#include "report/RunHeader.h"

#include "platform/ExecutablePath.h"
#include "sysinfo/ClockRate.h"
#include "sysinfo/VersionInfo.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace report {
namespace {

// Composing and reading share these separators: changing one also stops headers already written
// with the old text from being read.
constexpr std::string_view kRunning = "] Running \"";
constexpr std::string_view kSettings = " with compiler settings: \"";
constexpr std::string_view kLineEnd = "\".";
constexpr std::string_view kOperatingSystem = "OS: \"";
constexpr std::string_view kProcessor = "\". CPU :\"";
constexpr std::string_view kInstructionSet = " / ";

struct KindWords {
    RunKind kind;
    std::string_view words; // what stands between the executable's name and the version
};
// The order must follow RunKind, because ReadFirstLine picks an entry by index, 0 for validation
// and 1 for benchmark. Each kind needs an entry, as ComposeRunHeader uses the one it finds without
// a check for none.
constexpr KindWords kKindWords[] = {{RunKind::Validation, "\" validation version "},
                                    {RunKind::Benchmark, "\" benchmark version "}};

// The text between the first line's opening "[" and its "] Running \"", and what follows that.
bool SplitFirstLine(std::string_view line, std::string_view& stamp, std::string_view& rest)
{
    // The first match is taken, since the executable's name further right may contain the same
    // text. In a line that starts with "[D T] Running" the match is at 4, and the 3 characters
    // from 1 give the stamp "D T".
    const std::size_t running = line.find(kRunning);
    if (!line.starts_with('[') || running == std::string_view::npos || !line.ends_with(kLineEnd))
        return false;
    stamp = line.substr(1, running - 1);
    rest = line.substr(running + kRunning.size());
    rest.remove_suffix(kLineEnd.size());
    return true;
}

// May leave texts partly filled when it returns false; its callers then discard them.
bool ReadFirstLine(std::string_view line, RunHeaderTexts& texts)
{
    std::string_view stamp;
    std::string_view rest;
    if (!SplitFirstLine(line, stamp, rest))
        return false;
    // Only the first blank splits, so a time such as "10:00 AM" keeps its own blank.
    const std::size_t blank = stamp.find(' ');
    if (blank == std::string_view::npos)
        return false;
    texts.date = stamp.substr(0, blank);
    texts.time = stamp.substr(blank + 1);
    // The executable's name is the user's and may hold anything: the kind's
    // words are looked for from the right, the settings' opening likewise.
    std::size_t kindAt = std::string_view::npos;
    for (const KindWords& kind : kKindWords) {
        const std::size_t at = rest.rfind(kind.words);
        // The rightmost match of either kind wins: an executable named with "benchmark version" in
        // it still reads as a validation run when the validation words come later.
        if (at != std::string_view::npos && (kindAt == std::string_view::npos || at > kindAt)) {
            kindAt = at;
            texts.kind = kind.kind;
        }
    }
    if (kindAt == std::string_view::npos)
        return false;
    texts.executableFileName = rest.substr(0, kindAt);
    const std::string_view versioned = rest.substr(kindAt + kKindWords[texts.kind == RunKind::Benchmark].words.size());
    // The first match after the kind's words ends the version, so the settings may repeat this
    // text but the version may not.
    const std::size_t settings = versioned.find(kSettings);
    if (settings == std::string_view::npos)
        return false;
    texts.machine.programVersion = versioned.substr(0, settings);
    texts.machine.compilerSettings = versioned.substr(settings + kSettings.size());
    return true;
}

bool ReadSecondLine(std::string_view line, RunHeaderTexts& texts)
{
    if (!line.starts_with(kOperatingSystem) || !line.ends_with(kLineEnd))
        return false;
    line = line.substr(kOperatingSystem.size(), line.size() - kOperatingSystem.size() - kLineEnd.size());
    // The last match is taken, so the operating system's text may contain this separator, but the
    // processor's may not.
    const std::size_t processor = line.rfind(kProcessor);
    if (processor == std::string_view::npos)
        return false;
    texts.machine.operatingSystem = line.substr(0, processor);
    const std::string_view cpu = line.substr(processor + kProcessor.size());
    // Splitting at the last separator lets the processor's name contain one: "A / B / SSE2" gives
    // "A / B" and "SSE2".
    const std::size_t set = cpu.rfind(kInstructionSet);
    if (set == std::string_view::npos)
        return false;
    texts.machine.processor = cpu.substr(0, set);
    texts.machine.instructionSet = cpu.substr(set + kInstructionSet.size());
    return true;
}

} // namespace

SystemRunHeaderSource::SystemRunHeaderSource()
    : executableFileName_(platform::ExecutablePath().filename().string()),
      programVersion_(sysinfo::ProgramVersionText())
{
}

std::string SystemRunHeaderSource::ExecutableFileName()
{
    return executableFileName_;
}

MachineDescription SystemRunHeaderSource::Machine()
{
    if (!machine_) {
        MachineDescription machine = SystemMachineDescription();
        machine.programVersion = programVersion_;
        // Stored only when complete, so a description that raised leaves the cache empty for the
        // next call.
        machine_ = std::move(machine);
    }
    return *machine_;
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
    // localtime_r fills this local struct instead of the static one that std::localtime shares
    // between threads.
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

const platform::Locale& SystemRunHeaderSource::Locale()
{
    return platform::SystemLocale();
}

RunHeaderTexts RunHeaderNow(RunKind kind, RunHeaderSource& source)
{
    // One reading serves date and time, so a run started at midnight is not dated a day early.
    const std::tm now = source.LocalNow();
    const platform::Locale& locale = source.Locale();
    RunHeaderTexts texts;
    // Split where a reader of the line splits it, so that a date format with
    // a blank reads back as it was kept.
    const std::string stamp = locale.ShortDate(now) + " " + locale.LongTime(now);
    // A blank is always found, as one was just put between date and time. A date "1 May" with the
    // time "10:00" is kept as "1" and "May 10:00".
    const std::size_t blank = stamp.find(' ');
    texts.date = stamp.substr(0, blank);
    texts.time = stamp.substr(blank + 1);
    texts.executableFileName = source.ExecutableFileName();
    texts.kind = kind;
    // Asked for after the clock is read, so a slow first description does not move the run's
    // stamp.
    texts.machine = source.Machine();
    return texts;
}

std::array<std::string, 2> ComposeRunHeader(const RunHeaderTexts& texts)
{
    const auto kindWords = std::find_if(std::begin(kKindWords), std::end(kKindWords),
                                        [&texts](const KindWords& entry) { return entry.kind == texts.kind; });
    const MachineDescription& machine = texts.machine;
    std::string first = "[";
    first += texts.date;
    first += " ";
    first += texts.time;
    first += kRunning;
    first += texts.executableFileName;
    first += kindWords->words;
    first += machine.programVersion;
    first += kSettings;
    first += machine.compilerSettings;
    first += kLineEnd;
    std::string second(kOperatingSystem);
    second += machine.operatingSystem;
    second += kProcessor;
    second += machine.processor;
    second += kInstructionSet;
    second += machine.instructionSet;
    second += kLineEnd;
    return {std::move(first), std::move(second)};
}

std::array<std::string, 2> ComposeRunHeader(RunKind kind, RunHeaderSource& source)
{
    return ComposeRunHeader(RunHeaderNow(kind, source));
}

bool IsRunHeaderFirstLine(std::string_view line)
{
    RunHeaderTexts texts;
    // The texts are thrown away; only whether the whole line could be split counts.
    return ReadFirstLine(line, texts);
}

bool StartsLikeRunHeaderSecondLine(std::string_view line)
{
    // Tests the opening alone, so a line that is cut short or altered later still passes, where
    // ReadRunHeader would refuse it.
    return line.starts_with(kOperatingSystem);
}

std::optional<RunHeaderTexts> ReadRunHeader(std::string_view first, std::string_view second)
{
    RunHeaderTexts texts;
    if (!ReadFirstLine(first, texts) || !ReadSecondLine(second, texts))
        return std::nullopt;
    return texts;
}

} // namespace report
