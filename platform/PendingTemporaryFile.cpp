/*
 * Keeps fixed tables of temporary files and process groups for a signal handler that unlinks the
 * files and kills the groups before the signal ends the process. A file's slot goes from free to
 * claimed to pending and back to free, and the handler acts on pending ones only. Registering
 * either kind installs the handler first, then claims a free entry by compare-and-exchange, so two
 * threads cannot take the same one.
 */
#include "platform/PendingTemporaryFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

// Everything the handler reads lives in fixed storage and is published by
// lock-free atomics, so the handler calls nothing but unlinkat, kill and raise.
enum SlotState : int { kFree, kClaimed, kPending };

constexpr std::size_t kSlots = PendingTemporaryFile::kMostPending;
constexpr std::size_t kNameBytes = 256; // NAME_MAX and its terminator

// The handler may read folder and name only while state is kPending; Publish writes them under
// kClaimed.
struct Slot {
    std::atomic<int> state{kFree};
    int folder = -1;
    char name[kNameBytes] = {};
};

std::array<Slot, kSlots> slots;
std::array<std::atomic<pid_t>, kSlots> groups{};
std::atomic<bool> terminating{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<pid_t>::is_always_lock_free);

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemovePendingFilesAndEnd(int signalNumber)
{
    const int savedErrno = errno;
    terminating.store(true);
    for (Slot& slot : slots)
        if (slot.state.load(std::memory_order_acquire) == kPending)
            ::unlinkat(slot.folder, slot.name, 0);
    // An entry of 0 is free and must be skipped, since kill with 0 would signal the program's own
    // group. The negative id addresses the whole group.
    for (std::atomic<pid_t>& group : groups)
        if (const pid_t id = group.load(std::memory_order_acquire); id > 0)
            ::kill(-id, SIGKILL);
    // SA_RESETHAND has restored the default action; the signal stays blocked
    // until this handler returns and then ends the process.
    ::raise(signalNumber);
    errno = savedErrno;
}

void InstallHandlers()
{
    for (const int signalNumber : kSignals) {
        struct sigaction current {};
        if (::sigaction(signalNumber, nullptr, &current) != 0)
            continue;
        // This also skips a signal that already has this handler. SA_SIGINFO is tested first
        // because sa_handler is meaningful only without it.
        if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = RemovePendingFilesAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        // Blocking all three keeps a second one from interrupting the cleanup on this thread.
        for (const int other : kSignals)
            sigaddset(&action.sa_mask, other);
        ::sigaction(signalNumber, &action, nullptr);
    }
}

void Publish(Slot& slot, int folder, std::string_view name)
{
    // Checked before the state changes, so a failed Rename leaves the old name registered. A name
    // of 255 bytes fits, one of 256 does not.
    if (name.size() >= kNameBytes)
        throw std::system_error(ENAMETOOLONG, std::generic_category(), "Its temporary file's name is too long");
    // A pending slot is withdrawn first, so that a handler interrupting this thread does not meet
    // a half-written name; the fence keeps the compiler from moving the writes ahead of it.
    slot.state.store(kClaimed, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot.folder = folder;
    std::memcpy(slot.name, name.data(), name.size());
    slot.name[name.size()] = '\0';
    slot.state.store(kPending, std::memory_order_release);
}

} // namespace

PendingTemporaryFile::PendingTemporaryFile(int folder, std::string_view name) : slot_(-1)
{
    // Checked at every registration: a signal whose action was reset to the
    // default since the last one is covered again.
    InstallHandlers();
    for (std::size_t i = 0; i < kSlots && slot_ < 0; ++i) {
        // Set anew each round, because a failed exchange overwrites it.
        int expected = kFree;
        if (slots[i].state.compare_exchange_strong(expected, kClaimed))
            slot_ = static_cast<int>(i);
    }
    if (slot_ < 0)
        throw std::system_error(EMFILE, std::generic_category(), "Too many files are being written at once");
    try {
        Publish(slots[static_cast<std::size_t>(slot_)], folder, name);
    } catch (...) {
        slots[static_cast<std::size_t>(slot_)].state.store(kFree);
        throw;
    }
}

PendingTemporaryFile::~PendingTemporaryFile()
{
    slots[static_cast<std::size_t>(slot_)].state.store(kFree, std::memory_order_release);
}

void PendingTemporaryFile::Rename(std::string_view name)
{
    Slot& slot = slots[static_cast<std::size_t>(slot_)];
    Publish(slot, slot.folder, name);
}

bool PendingTemporaryFile::Terminating()
{
    return terminating.load();
}

int RegisterPendingGroup(pid_t group)
{
    InstallHandlers();
    for (std::size_t i = 0; i < kSlots; ++i) {
        pid_t expected = 0;
        if (groups[i].compare_exchange_strong(expected, group, std::memory_order_acq_rel))
            return static_cast<int>(i);
    }
    return -1;
}

void UnregisterPendingGroup(int slot)
{
    // The -1 of a failed registration is accepted and ignored.
    if (slot >= 0 && static_cast<std::size_t>(slot) < kSlots)
        groups[static_cast<std::size_t>(slot)].store(0, std::memory_order_release);
}

} // namespace platform
