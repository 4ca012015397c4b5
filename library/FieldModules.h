#pragma once

#include <span>

namespace library {

// A module that builds what it owns when started and releases it when
// finished; either step may be absent.
struct StartModule {
    const char* name;
    void (*initialize)();
    void (*finalize)();
    // How a library inside a host program starts it, leaving the host's
    // signal handling alone; none: as initialize.
    void (*initializeInHost)() = nullptr;
};

// The field's family modules and the processor identification, in the
// order the program and the library both start them (finished in reverse):
// a family added to the field joins both here.
std::span<const StartModule> FieldModules();

} // namespace library
