#pragma once

#include "platform/Locale.h"
#include "report/MachineDescription.h"

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace report {

enum class RunKind { Validation, Benchmark };

// The texts a run header is composed of. Each may raise; the processor
// description measures the clock on its first call.
class RunHeaderSource {
public:
    virtual ~RunHeaderSource() = default;
    // The program file's name without its directory.
    virtual std::string ExecutableFileName() = 0;
    // The machine and build; the header states all but its compiler and tag.
    virtual MachineDescription Machine() = 0;
    // The wall clock, as local time.
    virtual std::tm LocalNow() = 0;
    virtual const platform::Locale& Locale() = 0;
    // Takes now the measurement Machine() makes on its first call, so that
    // a header composed later waits for none; a failure is left for
    // Machine() to raise. Runs on any thread while no other member runs.
    virtual void MeasureClockAhead() {}
};

// The running program and machine, the system clock and the user's locale.
// The program's file name and version are captured when the source is made,
// at start-up, so that replacing the program file during a run (a rebuild)
// does not change the header; the machine is described once, when first
// asked for (a failed description is tried again next time).
class SystemRunHeaderSource final : public RunHeaderSource {
public:
    SystemRunHeaderSource();
    std::string ExecutableFileName() override;
    MachineDescription Machine() override;
    std::tm LocalNow() override;
    const platform::Locale& Locale() override;
    void MeasureClockAhead() override;

private:
    std::string executableFileName_;
    std::string programVersion_;
    std::optional<MachineDescription> machine_;
};


// What a run header states, read back from its two lines.
struct RunHeaderTexts {
    std::string date; // the bracket's text before its first blank
    std::string time; // the bracket's text after it
    std::string executableFileName;
    RunKind kind = RunKind::Validation;
    // Version, compiler settings, operating system, processor and instruction set.
    MachineDescription machine;

    bool operator==(const RunHeaderTexts&) const = default;
};

// What a header composed now states: the clock's date and time in the
// user's formats, and the source's texts (its machine in full, the compiler
// and tag too, which the lines leave out).
RunHeaderTexts RunHeaderNow(RunKind kind, RunHeaderSource& source);

// The two lines that head a run in a result file:
//   [date time] Running "exe" validation version V with compiler settings: "S".
//   OS: "os". CPU :"processor / instruction set".
std::array<std::string, 2> ComposeRunHeader(const RunHeaderTexts& texts);
std::array<std::string, 2> ComposeRunHeader(RunKind kind, RunHeaderSource& source);

// True when line has the form of a run header's first line.
bool IsRunHeaderFirstLine(std::string_view line);
// True when line starts as a run header's second line does.
bool StartsLikeRunHeaderSecondLine(std::string_view line);

// The texts of a header's two lines as ComposeRunHeader writes them; nothing
// when either line has another form.
std::optional<RunHeaderTexts> ReadRunHeader(std::string_view first, std::string_view second);

} // namespace report
