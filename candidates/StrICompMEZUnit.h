#pragma once

#include <array>
#include <cstdint>

// StrICompMEZUnit, the MEZ family module. Its algorithms, copies and fillers
// are rows of candidates/FieldTable.def.

// Calls the module's fillers; the family's table needs no building.
void InitializeStrICompMEZUnit();

extern "C" {

// The family's constant upper-case table, fixed when the program is built.
__attribute__((visibility("hidden"))) extern const std::array<std::uint8_t, 256> MEZUpperCaseTable;

} // extern "C"
