#include "platform/FaultGuard.h"

#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <memory>
#include <ucontext.h>

namespace platform {
namespace {

constexpr std::size_t kAlternateStackSize = 64 * 1024;

// Each thread has its own guards: a fault jumps back to the innermost guard of
// the thread that raised it.
thread_local sigjmp_buf* activeJump = nullptr;
thread_local int faultSignal = 0;
thread_local void* faultAddress = nullptr;
thread_local FaultAccess faultAccess = FaultAccess::Unknown;

// The x86-64 page-fault error code the kernel leaves in the context: bit 1
// for a write, bit 4 for an instruction fetch.
FaultAccess AccessOf(int signalNumber, const void* context)
{
    if (signalNumber != SIGSEGV || context == nullptr)
        return FaultAccess::Unknown;
    const auto error = static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_ERR];
    if ((error & 0x10) != 0)
        return FaultAccess::Execute;
    return (error & 0x2) != 0 ? FaultAccess::Write : FaultAccess::Read;
}

void OnFault(int signalNumber, siginfo_t* info, void* context)
{
    if (activeJump != nullptr) {
        faultSignal = signalNumber;
        // An abort() has no faulting address.
        faultAddress = info != nullptr && signalNumber != SIGABRT ? info->si_addr : nullptr;
        faultAccess = AccessOf(signalNumber, context);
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

std::string FaultMessage(int signalNumber, void* address, FaultAccess access)
{
    const char* what = "Hardware fault";
    switch (signalNumber) {
    case SIGSEGV:
    case SIGBUS: what = "Access violation"; break;
    case SIGILL: what = "Illegal instruction"; break;
    case SIGFPE: what = "Arithmetic fault"; break;
    case SIGABRT: return "Aborted (the routine called abort)";
    }
    const char* where = "at address";
    switch (access) {
    case FaultAccess::Read: where = "reading"; break;
    case FaultAccess::Write: where = "writing"; break;
    case FaultAccess::Execute: where = "executing"; break;
    case FaultAccess::Unknown: break;
    }
    char text[96];
    std::snprintf(text, sizeof text, "%s %s %p", what, where, address);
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
        throw HardwareFault(faultSignal, FaultMessage(faultSignal, faultAddress, faultAccess), faultAddress);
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
