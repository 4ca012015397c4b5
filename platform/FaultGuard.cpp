#include "platform/FaultGuard.h"

#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <memory>

namespace platform {
namespace {

constexpr int kGuardedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr std::size_t kAlternateStackSize = 64 * 1024;

// Each thread has its own guards: a fault jumps back to the innermost guard of
// the thread that raised it.
thread_local sigjmp_buf* activeJump = nullptr;
thread_local int faultSignal = 0;
thread_local void* faultAddress = nullptr;

void OnFault(int signalNumber, siginfo_t* info, void*)
{
    if (activeJump != nullptr) {
        faultSignal = signalNumber;
        faultAddress = info != nullptr ? info->si_addr : nullptr;
        siglongjmp(*activeJump, 1);
    }
    // Outside a guard the fault is the program's own: die as the system would.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// The stack a thread's fault handler runs on, so that a candidate that
// overruns the thread's stack still reaches the handler. A stack that the
// thread already has (a sanitizer gives every thread one) is used as it is;
// one of our own is unregistered before its memory goes at the thread's end,
// so nothing that runs later in the thread's exit finds it.
class AlternateStack {
public:
    AlternateStack()
    {
        stack_t current{};
        if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0)
            return;
        memory_ = std::make_unique<char[]>(kAlternateStackSize);
        stack_t stack{};
        stack.ss_sp = memory_.get();
        stack.ss_size = kAlternateStackSize;
        if (sigaltstack(&stack, nullptr) != 0)
            memory_.reset();
    }
    AlternateStack(const AlternateStack&) = delete;
    AlternateStack& operator=(const AlternateStack&) = delete;
    ~AlternateStack()
    {
        if (!memory_)
            return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    }

private:
    std::unique_ptr<char[]> memory_;
};

void PrepareThisThread()
{
    thread_local AlternateStack alternateStack;
    static const bool installed = [] {
        struct sigaction action{};
        action.sa_sigaction = OnFault;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (int signalNumber : kGuardedSignals)
            sigaction(signalNumber, &action, nullptr);
        return true;
    }();
    (void)installed;
}

std::string FaultMessage(int signalNumber, void* address)
{
    const char* what = "Hardware fault";
    switch (signalNumber) {
    case SIGSEGV:
    case SIGBUS: what = "Access violation"; break;
    case SIGILL: what = "Illegal instruction"; break;
    case SIGFPE: what = "Arithmetic fault"; break;
    }
    char text[96];
    std::snprintf(text, sizeof text, "%s at address %p", what, address);
    return text;
}

} // namespace

void RunGuarded(void (*body)(void*), void* context)
{
    PrepareThisThread();
    sigjmp_buf jump;
    sigjmp_buf* const outer = activeJump;
    // Saving the signal mask restores it after the jump out of the handler.
    if (sigsetjmp(jump, 1) != 0) {
        activeJump = outer;
        throw HardwareFault(faultSignal, FaultMessage(faultSignal, faultAddress));
    }
    activeJump = &jump;
    try {
        body(context);
    } catch (...) {
        activeJump = outer;
        throw;
    }
    activeJump = outer;
}

} // namespace platform
