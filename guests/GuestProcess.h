#pragma once

#include "benchmark/TimingContext.h"
#include "guests/GuestLink.h"
#include "validation/EntryValidation.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace guests {

// How long a guest's process may go without a sign of progress (a call
// returned under Validate, a repetition begun or ended under Benchmark)
// before it is ended.
inline constexpr int kDefaultTimeLimitSeconds = 10;

// The calls a Validate that passes makes: the 15 tests' and the contract check's.
inline constexpr std::uint64_t kPassingValidateCalls = 115'242'493 + 64 * 65;

// Where a guest's process is started from (the program itself, which
// then works for the guest alone) and its time limit.
void SetGuestProcesses(std::string executable, std::chrono::seconds limit);

// How a guest's process ended when it gave no answer.
struct ProcessEnd {
    enum class Kind { NotStarted, Exited, Killed, StoppedAnswering };
    Kind kind = Kind::StoppedAnswering;
    int exitStatus = 0;
    // "ended the program (exit status 7)", "was killed by signal 14 (Alarm
    // clock)", "stopped answering (no progress for 10 s)", or why it could
    // not be started.
    std::string text;
};

// The answer a guest's process gave its task, or how it ended without one.
struct TaskAnswer {
    std::optional<Frame> answer;
    ProcessEnd end;
};

// Runs the task in a process of its own, in a process group of its own,
// telling onProgress every count of progress it reports; the whole group
// is ended before this returns.
TaskAnswer RunGuestTask(const GuestTask& task, const std::function<void(std::uint64_t)>& onProgress = {});

// A guest that runs apart: the registry entry it is, and where its routine is.
struct ApartGuest {
    std::string path;
    std::string symbol;
    std::string name;
};

// Makes registry entry `index` a guest that runs apart, with its alignment digit.
int AppendApartGuest(const ApartGuest& guest, char alignmentDigit);
// The guest entry `index` is, when it runs apart; null for any other entry.
const ApartGuest* ApartGuestAt(int index);
// The apart guests gone with the registry's appended entries.
void RemoveApartGuests();

// Validate of an apart guest from the generator's state as given, in its
// own process: the outcome the same suite gives in-process, the failing
// call repeated there. A process that was killed or stopped answering is a
// failure whose fault says so (the generator then stays as it was); one that
// ended itself ends the program (see EndProgramForRoutine).
validation::EntryOutcome ValidateApart(int index, const validation::RandomGenerator& start,
                                       const std::function<void(std::uint64_t callsDone)>& onProgress = {});

// Benchmark of an apart guest in its own process, with the timing's outer
// counts and frequency and the generator's state: the timing it gave, or a
// timing error that says how its process ended.
GuestTiming BenchmarkApart(int index, const benchmarking::TimingContext& timing);

} // namespace guests
