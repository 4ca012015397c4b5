#pragma once

#include <span>

// The program's modules in initialisation order. Each owns what it builds
// at initialisation and releases it at finalisation, which runs in reverse.
struct ProgramModule {
    const char* name;
    void (*initialize)();
    void (*finalize)();
};

std::span<const ProgramModule> ProgramModules();

void InitializeProgramModules();
void FinalizeProgramModules();
