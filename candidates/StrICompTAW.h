#pragma once

#include <cstdint>

// StrICompTAW, the TAW family: five portable algorithms, all folding through
// the family's upper-case table and returning exactly -1, 0 or +1. Pas_10
// and Pas_19 come in four alignment copies, Pas_11, Pas_12 and Pas_18 once.

// Builds the upper-case table, then calls the module's filler. Run once at
// program start, before any copy is called; a second call keeps the table.
void InitializeStrICompTAW();

// Releases the upper-case table; harmless without a table.
void FinalizeStrICompTAW();

extern "C" {

// The family's upper-case table, owned by the module and read by every copy.
__attribute__((visibility("hidden"))) extern std::uint8_t* TAWUpperCaseTable;

std::int32_t StrIComp_TAW_Pas_10_a(const char* first, const char* second);
std::int32_t StrIComp_TAW_Pas_10_b(const char* first, const char* second);
std::int32_t StrIComp_TAW_Pas_10_c(const char* first, const char* second);
std::int32_t StrIComp_TAW_Pas_10_d(const char* first, const char* second);
std::int32_t StrIComp_TAW_Pas_11_a(const char* first, const char* second);
std::int32_t StrIComp_TAW_Pas_12_a(const char* first, const char* second);
std::int32_t StrIComp_TAW_Pas_18_a(const char* first, const char* second);
std::int32_t StrIComp_TAW_Pas_19_a(const char* first, const char* second);
std::int32_t StrIComp_TAW_Pas_19_b(const char* first, const char* second);
std::int32_t StrIComp_TAW_Pas_19_c(const char* first, const char* second);
std::int32_t StrIComp_TAW_Pas_19_d(const char* first, const char* second);

} // extern "C"
