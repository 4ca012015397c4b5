#include "platform/FaultGuard.h"

#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <memory>

namespace platform {
namespace {

constexpr int kGuardedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr std::size_t kAlternateStackSize = 64 * 1024;

thread_local sigjmp_buf* activeJump = nullptr;
thread_local int faultSignal = 0;
thread_local void* faultAddress = nullptr;
thread_local std::unique_ptr<char[]> alternateStack;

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

// The handler runs on its own stack so that a candidate that overruns the
// stack still reaches it.
void PrepareThisThread()
{
    if (!alternateStack) {
        alternateStack = std::make_unique<char[]>(kAlternateStackSize);
        stack_t stack{};
        stack.ss_sp = alternateStack.get();
        stack.ss_size = kAlternateStackSize;
        sigaltstack(&stack, nullptr);
    }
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
