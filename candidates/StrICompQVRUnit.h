#pragma once

#include <cstdint>

// StrICompQVRUnit, the QVR family: Pas_6 (portable, null-safe) and the
// hand-written IA32_10, IA32_15, IA32_16, IA32_17 and IA32_18, four alignment
// copies each. All fold through the family's upper-case table and return
// exactly -1, 0 or +1.

// Builds the upper-case table, then calls the module's five fillers. Run once
// at program start, before any copy is called; a second call keeps the table.
void InitializeStrICompQVRUnit();

// Releases the upper-case table; harmless without a table.
void FinalizeStrICompQVRUnit();

extern "C" {

// The family's upper-case table, owned by the module and read by every copy.
__attribute__((visibility("hidden"))) extern std::uint8_t* QVRUpperCaseTable;

// Pas_6 also accepts null pointers: null sorts below every string.
std::int32_t StrIComp_QVR_Pas_6_a(const char* first, const char* second);
std::int32_t StrIComp_QVR_Pas_6_b(const char* first, const char* second);
std::int32_t StrIComp_QVR_Pas_6_c(const char* first, const char* second);
std::int32_t StrIComp_QVR_Pas_6_d(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_10_a(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_10_b(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_10_c(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_10_d(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_15_a(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_15_b(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_15_c(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_15_d(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_16_a(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_16_b(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_16_c(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_16_d(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_17_a(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_17_b(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_17_c(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_17_d(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_18_a(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_18_b(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_18_c(const char* first, const char* second);
std::int32_t StrIComp_QVR_IA32_18_d(const char* first, const char* second);

} // extern "C"
