#pragma once

#include "guests/GuestLink.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class ChildProcess;
}

namespace guests {

// How long a guest's process may go without a sign of progress (a call
// returned under Validate, a repetition begun or ended under Benchmark, a
// workload timed under Benchmark Data) before it is ended.
inline constexpr int kDefaultTimeLimitSeconds = 10;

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

// A guest's own process, in a process group of its own, started for one
// task and linked to the program; the whole group is ended at the latest
// when the object goes.
class GuestConnection {
public:
    // Starts the process (on the calling thread's processors) and sends it the task.
    explicit GuestConnection(const GuestTask& task);
    ~GuestConnection();
    GuestConnection(const GuestConnection&) = delete;
    GuestConnection& operator=(const GuestConnection&) = delete;

    // Sends a request; false when the link is gone.
    bool Send(FrameKind kind, const std::string& bytes);
    // The next frame other than progress, which is told to onProgress; none
    // once the link ended, was silent for the limit or carried no frame.
    std::optional<Frame> Next(const std::function<void(std::uint64_t)>& onProgress = {});
    // Stops every process of the group until Resume: between the requests
    // of a long-lived one, nothing of the guest runs beside the program.
    void Pause();
    void Resume();
    // Ends the link and the whole group: how the process ended, as told
    // when the last Next gave none. Later calls give the same.
    ProcessEnd End();

private:
    enum class LinkEnd { Closed, Silent, Malformed };
    ProcessEnd EndGroup();

    int link_ = -1;
    std::chrono::seconds limit_;
    std::unique_ptr<platform::ChildProcess> child_;
    std::optional<ProcessEnd> notStarted_;
    std::optional<ProcessEnd> ended_;
    LinkEnd linkEnd_ = LinkEnd::Closed;
};

} // namespace guests
