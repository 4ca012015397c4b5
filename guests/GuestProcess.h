#pragma once

#include "benchmark/TimingContext.h"
#include "guests/GuestConnection.h"
#include "guests/GuestLink.h"
#include "validation/EntryValidation.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace guests {

// The calls a Validate that passes makes: the 15 tests' and the contract check's.
inline constexpr std::uint64_t kPassingValidateCalls = 115'242'493 + 64 * 65;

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

// The task of the kind for the guest, from the start (no generator, counts or frequency).
GuestTask TaskFor(TaskKind kind, const ApartGuest& guest);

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

// Ends the program for a guest whose process ended itself during the command:
// "Error: <name> ended the program (exit status N) during <command>".
[[noreturn]] void EndProgram(const std::string& name, const ProcessEnd& end, const char* command);

} // namespace guests
