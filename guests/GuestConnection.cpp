/*
 * Runs one guest task in a child process and tells how that process ended if no answer came. The
 * constructor makes a socket pair, starts the worker on one end and sends the task; Next reads
 * frames and records in linkEnd_ why reading stopped, which End turns into the result. A start
 * that fails with a system error is kept in notStarted_ instead of thrown, and Send and Next then
 * refuse.
 */
#include "guests/GuestConnection.h"

#include "platform/ChildProcess.h"

#include <cerrno>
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

// Every read waits at most the limit, so a process that says nothing for that long is ended.
void LimitReads(int link, std::chrono::seconds limit)
{
    timeval wait{};
    wait.tv_sec = static_cast<time_t>(limit.count());
    ::setsockopt(link, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
}

} // namespace

// Call this before the first connection: each one copies the limit when built, so a later change
// does not reach it.
void SetGuestProcesses(std::string executable, std::chrono::seconds limit)
{
    TheSettings() = {std::move(executable), limit};
}

// The program must close its copy of ends[1], or a read would not see the stream end when the
// worker goes. After a failed start link_ stays open until End.
GuestConnection::GuestConnection(const GuestTask& task) : limit_(TheSettings().limit)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        notStarted_ = ProcessEnd{ProcessEnd::Kind::NotStarted, 0,
                                 "could not be run: " + std::system_category().message(errno)};
        return;
    }
    link_ = ends[0];
    try {
        child_ = std::make_unique<platform::ChildProcess>(TheSettings().executable,
                                                          std::vector<std::string>{kWorkerSwitch}, ends[1],
                                                          STDERR_FILENO, STDERR_FILENO);
    } catch (const std::system_error& error) {
        notStarted_ = ProcessEnd{ProcessEnd::Kind::NotStarted, 0, std::string("could not be run: ") + error.what()};
    }
    // The child has its copy.
    ::close(ends[1]);
    LimitReads(link_, limit_);
    if (child_)
        Send(FrameKind::Task, EncodeTask(task));
}

GuestConnection::~GuestConnection()
{
    End();
}

bool GuestConnection::Send(FrameKind kind, const std::string& bytes)
{
    return child_ && link_ >= 0 && SendFrame(link_, kind, bytes);
}

std::optional<Frame> GuestConnection::Next(const std::function<void(std::uint64_t)>& onProgress)
{
    if (!child_ || link_ < 0)
        return std::nullopt;
    for (;;) {
        // End of stream leaves errno as it was, so an old EAGAIN would pass for silence.
        errno = 0;
        bool malformed = false;
        std::optional<Frame> frame = ReceiveFrame(link_, &malformed);
        if (!frame) {
            if (malformed)
                linkEnd_ = LinkEnd::Malformed;
            else if (errno == EAGAIN || errno == EWOULDBLOCK)
                linkEnd_ = LinkEnd::Silent;
            else
                linkEnd_ = LinkEnd::Closed;
            return std::nullopt;
        }
        // After a progress frame the loop starts a new read, which gets the full limit again.
        if (frame->kind != FrameKind::Progress)
            return frame;
        if (onProgress)
            onProgress(DecodeCount(frame->bytes));
    }
}

void GuestConnection::Pause()
{
    if (child_)
        child_->PauseGroup();
}

void GuestConnection::Resume()
{
    if (child_)
        child_->ResumeGroup();
}

// Resume comes first because a stopped process cannot act on the closed link. The destructor calls
// this again, so link_ becomes -1 and ended_ keeps the first result.
ProcessEnd GuestConnection::End()
{
    // A process waiting for its next request sees the link end and ends by itself.
    Resume();
    if (link_ >= 0)
        ::close(std::exchange(link_, -1));
    if (!ended_)
        ended_ = notStarted_ ? *notStarted_ : EndGroup();
    return *ended_;
}

ProcessEnd GuestConnection::EndGroup()
{
    // Only a closed link, also the state when no Next has failed, earns the wait of up to 1000 ms.
    // child_ is set here, since End uses notStarted_ when there is no child.
    const bool endedItself = linkEnd_ == LinkEnd::Closed && child_->WaitForEnd(kEndGrace);
    // Done even when the worker ended by itself, as others of its group may still run.
    const platform::ChildEnd end = child_->EndGroup();
    if (!endedItself) {
        std::string why = "it closed its link to the program";
        if (linkEnd_ == LinkEnd::Silent)
            why = "no progress for " + std::to_string(limit_.count()) + " s";
        else if (linkEnd_ == LinkEnd::Malformed)
            why = "what it sent is no answer";
        return {ProcessEnd::Kind::StoppedAnswering, 0, "stopped answering (" + why + ")"};
    }
    if (end.exited)
        return {ProcessEnd::Kind::Exited, end.number, "ended the program (" + platform::ChildEndText(end) + ")"};
    return {ProcessEnd::Kind::Killed, 0, "was killed by " + platform::ChildEndText(end)};
}

} // namespace guests
