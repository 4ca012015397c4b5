#pragma once

#include <array>
#include <csignal>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// The signals the guard takes over. SIGABRT too: a guarded routine that
// calls abort() has failed like one that faults.
inline constexpr std::array<int, 5> kGuardedSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// What a bad memory access tried to do, where the processor tells.
enum class FaultAccess { Unknown, Read, Write, Execute };

// A processor fault (bad memory access, illegal instruction, arithmetic trap)
// or an abort() raised inside guarded code, turned into an ordinary error
// whose message says which and where ("Access violation reading 0x10").
class HardwareFault : public std::runtime_error {
public:
    HardwareFault(int signalNumber, const std::string& message, const void* address = nullptr)
        : std::runtime_error(message), signalNumber_(signalNumber), address_(address) {}
    int SignalNumber() const { return signalNumber_; }
    // The address the fault names; null for an abort().
    const void* Address() const { return address_; }

private:
    int signalNumber_;
    const void* address_;
};

// Runs body(context). A SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT raised by
// this thread inside it leaves the body at once and is thrown as HardwareFault.
// The body is abandoned without unwinding, so it must own nothing whose
// destructor matters (keep buffers and containers outside it). C++ exceptions
// pass through unchanged. Guards nest. Every thread has its own guards and
// its own stack for the fault handler, so a fault leaves only the guarded
// body of the thread that raised it; other threads run on.
void RunGuarded(void (*body)(void*), void* context);

template <class Body>
void RunUnderFaultGuard(Body&& body)
{
    auto call = [&body] { body(); };
    RunGuarded([](void* context) { (*static_cast<decltype(call)*>(context))(); }, &call);
}

} // namespace platform
