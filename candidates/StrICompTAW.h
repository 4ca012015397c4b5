#pragma once

#include <cstdint>

// StrICompTAW, the TAW family module. Its algorithms, copies and fillers are
// rows of candidates/FieldTable.def; all fold through the family's
// upper-case table.

// Builds the upper-case table, then calls the module's fillers. Run once at
// program start, before any copy is called; a second call keeps the table.
void InitializeStrICompTAW();

// Releases the upper-case table; harmless without a table.
void FinalizeStrICompTAW();

extern "C" {

// The family's upper-case table, owned by the module and read by every copy.
__attribute__((visibility("hidden"))) extern std::uint8_t* TAWUpperCaseTable;

} // extern "C"
