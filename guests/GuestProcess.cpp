#include "guests/GuestProcess.h"

#include "platform/ChildProcess.h"
#include "platform/RoutineExit.h"
#include "registry/CandidateRegistry.h"

#include <cerrno>
#include <deque>
#include <map>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/time.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace guests {
namespace {

// The program itself in the mode that works for one guest.
constexpr const char* kWorkerSwitch = "--guest-worker";
// How long a process that has answered, or closed its link, gets to end by itself.
constexpr std::chrono::milliseconds kEndGrace{1000};

struct Settings {
    std::string executable;
    std::chrono::seconds limit{kDefaultTimeLimitSeconds};
};

Settings& TheSettings()
{
    static Settings settings;
    return settings;
}

std::map<int, ApartGuest>& ApartGuests()
{
    static std::map<int, ApartGuest> guests;
    return guests;
}

// Both ends of a link; the program's end stays, the child's is closed once
// the child has its copy.
struct Link {
    int ours = -1;
    int theirs = -1;
    Link()
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            throw std::system_error(errno, std::generic_category(), "Cannot link to a process of its own");
        ours = ends[0];
        theirs = ends[1];
    }
    ~Link()
    {
        ::close(ours);
        if (theirs >= 0)
            ::close(theirs);
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
};

// Every read waits at most the limit, so a process that says nothing for that long is ended.
void LimitReads(int link, std::chrono::seconds limit)
{
    timeval wait{};
    wait.tv_sec = static_cast<time_t>(limit.count());
    ::setsockopt(link, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
}

// What ended the link when no answer came.
enum class LinkEnd { Closed, Silent, Malformed };

// How the child ended after the link did.
ProcessEnd EndOf(platform::ChildProcess& child, LinkEnd link, std::chrono::seconds limit)
{
    const bool endedItself = link == LinkEnd::Closed && child.WaitForEnd(kEndGrace);
    const platform::ChildEnd end = child.EndGroup();
    if (!endedItself) {
        std::string why = "it closed its link to the program";
        if (link == LinkEnd::Silent)
            why = "no progress for " + std::to_string(limit.count()) + " s";
        else if (link == LinkEnd::Malformed)
            why = "what it sent is no answer";
        return {ProcessEnd::Kind::StoppedAnswering, 0, "stopped answering (" + why + ")"};
    }
    if (end.exited)
        return {ProcessEnd::Kind::Exited, end.number, "ended the program (" + platform::ChildEndText(end) + ")"};
    return {ProcessEnd::Kind::Killed, 0, "was killed by " + platform::ChildEndText(end)};
}

[[noreturn]] void EndProgram(const std::string& name, const ProcessEnd& end, const char* command)
{
    platform::EndProgramForRoutine("Error: " + name + " " + end.text + " during " + command);
}

const ApartGuest& GuestAt(int index)
{
    const ApartGuest* guest = ApartGuestAt(index);
    if (guest == nullptr)
        throw std::logic_error("No guest of its own process at entry " + std::to_string(index));
    return *guest;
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

// The answer of the kind expected, after the load's; none when the process
// answered otherwise.
std::optional<std::string> AnswerOf(const TaskAnswer& answer, FrameKind expected)
{
    if (answer.answer && answer.answer->kind == expected)
        return answer.answer->bytes;
    return std::nullopt;
}

} // namespace

void SetGuestProcesses(std::string executable, std::chrono::seconds limit)
{
    TheSettings() = {std::move(executable), limit};
}

TaskAnswer RunGuestTask(const GuestTask& task, const std::function<void(std::uint64_t)>& onProgress)
{
    const Settings& settings = TheSettings();
    Link link;
    std::optional<platform::ChildProcess> started;
    try {
        started.emplace(settings.executable, std::vector<std::string>{kWorkerSwitch}, link.theirs, STDERR_FILENO,
                        STDERR_FILENO);
    } catch (const std::system_error& error) {
        return {std::nullopt, {ProcessEnd::Kind::NotStarted, 0, std::string("could not be run: ") + error.what()}};
    }
    platform::ChildProcess& child = *started;
    ::close(link.theirs);
    link.theirs = -1;
    LimitReads(link.ours, settings.limit);
    TaskAnswer answer;
    LinkEnd linkEnd = LinkEnd::Closed;
    if (SendFrame(link.ours, FrameKind::Task, EncodeTask(task))) {
        bool loaded = false;
        for (;;) {
            errno = 0;
            bool malformed = false;
            std::optional<Frame> frame = ReceiveFrame(link.ours, &malformed);
            if (!frame) {
                if (malformed)
                    linkEnd = LinkEnd::Malformed;
                else if (errno == EAGAIN || errno == EWOULDBLOCK)
                    linkEnd = LinkEnd::Silent;
                break;
            }
            if (frame->kind == FrameKind::Progress) {
                if (onProgress)
                    onProgress(DecodeCount(frame->bytes));
                continue;
            }
            // A load's answer, then the task's own unless the load was all.
            if (frame->kind == FrameKind::Loaded && !loaded && task.kind != TaskKind::Load) {
                loaded = true;
                continue;
            }
            answer.answer = std::move(frame);
            break;
        }
    }
    answer.end = EndOf(child, linkEnd, settings.limit);
    return answer;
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
        try {
            return DecodeOutcome(*bytes);
        } catch (const std::runtime_error&) {
        }
    }
    if (answer.end.kind == ProcessEnd::Kind::Exited && !answer.answer)
        EndProgram(guest.name, answer.end, validation::kValidateCommandName);
    validation::EntryOutcome outcome;
    outcome.fault = "Its process " + answer.end.text;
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
    if (answer.end.kind == ProcessEnd::Kind::Exited && !answer.answer)
        EndProgram(guest.name, answer.end, "Benchmark");
    GuestTiming failed;
    failed.result.timingError = "Its process " + answer.end.text;
    failed.generatorAfter = timing.generator;
    return failed;
}

} // namespace guests
