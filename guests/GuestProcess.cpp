/*
 * Runs a guest's task in a separate process and turns the frame it answers with into a result for
 * the caller. ValidateApart and BenchmarkApart find the guest by its registry index, fill in a
 * task, pass it to RunGuestTask and decode the answer. The index table they share is filled by
 * AppendApartGuest and emptied by RemoveApartGuests, so a guest must be appended before it is
 * validated or timed. Without a usable answer, the caller gets a failed result, or the program
 * ends if the process exited by itself and sent none.
 */
#include "guests/GuestProcess.h"

#include "platform/RoutineExit.h"
#include "registry/CandidateRegistry.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace guests {
namespace {

std::map<int, ApartGuest>& ApartGuests()
{
    // Keyed by registry index. Map nodes do not move when others are added, so a pointer from
    // ApartGuestAt holds until RemoveApartGuests clears the table.
    static std::map<int, ApartGuest> guests;
    return guests;
}

const ApartGuest& GuestAt(int index)
{
    const ApartGuest* guest = ApartGuestAt(index);
    // An index that was never appended is a caller's mistake, not a guest's failure, hence a
    // logic_error.
    if (guest == nullptr)
        throw std::logic_error("No guest of its own process at entry " + std::to_string(index));
    return *guest;
}

// The answer of the kind expected, after the load's; none when the process
// answered otherwise.
std::optional<std::string> AnswerOf(const TaskAnswer& answer, FrameKind expected)
{
    if (answer.answer && answer.answer->kind == expected)
        return answer.answer->bytes;
    return std::nullopt;
}

} // namespace

TaskAnswer RunGuestTask(const GuestTask& task, const std::function<void(std::uint64_t)>& onProgress)
{
    GuestConnection connection(task);
    TaskAnswer answer;
    bool loaded = false;
    while (std::optional<Frame> frame = connection.Next(onProgress)) {
        // A load's answer, then the task's own unless the load was all.
        if (frame->kind == FrameKind::Loaded && !loaded && task.kind != TaskKind::Load) {
            // Just one Loaded frame is skipped. A second one is kept as the answer, and AnswerOf
            // then turns it down as the wrong kind.
            loaded = true;
            continue;
        }
        answer.answer = std::move(frame);
        break;
    }
    // Asked for whether or not a frame came, since callers need the way the process ended to word
    // a failure.
    answer.end = connection.End();
    return answer;
}

GuestTask TaskFor(TaskKind kind, const ApartGuest& guest)
{
    GuestTask task;
    task.kind = kind;
    task.path = guest.path;
    task.symbol = guest.symbol;
    task.name = guest.name;
    return task;
}

void EndProgram(const std::string& name, const ProcessEnd& end, const char* command)
{
    platform::EndProgramForRoutine("Error: " + name + " " + end.text + " during " + command);
}

int AppendApartGuest(const ApartGuest& guest, char alignmentDigit)
{
    const int index = registry::AppendApartEntry(guest.name, alignmentDigit);
    ApartGuests()[index] = guest;
    return index;
}

const ApartGuest* ApartGuestAt(int index)
{
    const auto found = ApartGuests().find(index);
    return found == ApartGuests().end() ? nullptr : &found->second;
}

void RemoveApartGuests()
{
    ApartGuests().clear();
}

validation::EntryOutcome ValidateApart(int index, const validation::RandomGenerator& start,
                                       const std::function<void(std::uint64_t callsDone)>& onProgress)
{
    const ApartGuest& guest = GuestAt(index);
    GuestTask task = TaskFor(TaskKind::Validate, guest);
    task.generator = start;
    const TaskAnswer answer = RunGuestTask(task, onProgress);
    if (const std::optional<std::string> bytes = AnswerOf(answer, FrameKind::Validated)) {
        // Bytes that do not decode fall through to the failure below, just as a frame of the wrong
        // kind does.
        try {
            return DecodeOutcome(*bytes);
        } catch (const std::runtime_error&) {
        }
    }
    // Both conditions matter: a process that sent some final frame, even an unusable one, and then
    // exited gives a fault here and does not end the program.
    if (answer.end.kind == ProcessEnd::Kind::Exited && !answer.answer)
        EndProgram(guest.name, answer.end, validation::kValidateCommandName);
    validation::EntryOutcome outcome;
    outcome.fault = "Its process " + answer.end.text;
    // Handing back the starting state means a failed guest uses up no random numbers, so what
    // follows draws the same ones.
    outcome.generatorAfter = start;
    return outcome;
}

GuestTiming BenchmarkApart(int index, const benchmarking::TimingContext& timing)
{
    const ApartGuest& guest = GuestAt(index);
    GuestTask task = TaskFor(TaskKind::Benchmark, guest);
    task.generator = timing.generator;
    task.outerCounts = timing.outerCounts;
    task.frequency = timing.frequency;
    const TaskAnswer answer = RunGuestTask(task);
    if (const std::optional<std::string> bytes = AnswerOf(answer, FrameKind::Timed)) {
        try {
            return DecodeTiming(*bytes);
        } catch (const std::runtime_error&) {
        }
    }
    // Same rule as in ValidateApart: exiting with no answer ends the program, anything else
    // becomes a timing error.
    if (answer.end.kind == ProcessEnd::Kind::Exited && !answer.answer)
        EndProgram(guest.name, answer.end, "Benchmark");
    GuestTiming failed;
    failed.result.timingError = "Its process " + answer.end.text;
    failed.generatorAfter = timing.generator;
    return failed;
}

} // namespace guests
