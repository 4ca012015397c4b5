#pragma once

#include <string_view>
#include <sys/types.h>

namespace platform {

// Registers a file that must not outlive the process (a temporary file being
// written, a held lock's file), so that SIGINT, SIGTERM or SIGHUP removes it
// before the signal ends the process. Each registration
// installs the handler for those of the three signals whose action is the
// default; an ignored signal, or one a program handles itself, is left
// alone. After removing the pending files the handler lets the signal
// take its default action, so the process ends as it would have.
//
// Register the name before creating the file and keep the registration
// until the file is renamed or removed: a signal in between removes a name
// that may not exist, which is harmless.
class PendingTemporaryFile {
public:
    // Files that can be pending at once; the handler's storage is fixed.
    static constexpr int kMostPending = 64;

    // Throws std::system_error when kMostPending files are pending already.
    PendingTemporaryFile(int folder, std::string_view name);
    ~PendingTemporaryFile();
    PendingTemporaryFile(const PendingTemporaryFile&) = delete;
    PendingTemporaryFile& operator=(const PendingTemporaryFile&) = delete;

    // Points the registration at another name in the same folder.
    void Rename(std::string_view name);
    // True once a signal handler has started removing the pending files: a
    // file created after that moment must be removed by its creator.
    static bool Terminating();

private:
    int slot_;
};

// Registers a process group that must not outlive the program (a child's),
// so that the same signals end it (SIGKILL) before they end the program:
// the slot to give back, or -1 when kMostPending groups are registered.
int RegisterPendingGroup(pid_t group);
void UnregisterPendingGroup(int slot);

} // namespace platform
