#pragma once

#include "library/FieldModules.h"

#include <span>

namespace app {

// The program's modules in initialisation order: the field's
// (library::FieldModules), then the main module. Each owns what it builds
// at initialisation and releases it at finalisation, which runs in reverse.
using ProgramModule = library::StartModule;

std::span<const ProgramModule> ProgramModules();

void InitializeProgramModules();
void FinalizeProgramModules();

} // namespace app
