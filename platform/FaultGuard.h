#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// A processor fault (bad memory access, illegal instruction, arithmetic trap)
// raised inside guarded code, turned into an ordinary error.
class HardwareFault : public std::runtime_error {
public:
    HardwareFault(int signalNumber, const std::string& message)
        : std::runtime_error(message), signalNumber_(signalNumber) {}
    int SignalNumber() const { return signalNumber_; }

private:
    int signalNumber_;
};

// Runs body(context). A SIGSEGV, SIGBUS, SIGILL or SIGFPE raised by this
// thread inside it leaves the body at once and is thrown as HardwareFault.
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
