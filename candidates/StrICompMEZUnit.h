#pragma once

#include <array>
#include <cstdint>

// StrICompMEZUnit, the MEZ family: PAS_1 (portable) and the hand-written
// IA32_1 to IA32_4, four alignment copies each. PAS_1, IA32_3 and IA32_4
// return the reference's own value, folded(c1) - folded(c2); IA32_1 and
// IA32_2 return exactly -1, 0 or +1. The IA32 copies return 0 for the same
// pointer twice without reading it.

// Calls the module's four fillers; the family's table needs no building.
void InitializeStrICompMEZUnit();

extern "C" {

// The family's constant upper-case table, fixed when the program is built.
__attribute__((visibility("hidden"))) extern const std::array<std::uint8_t, 256> MEZUpperCaseTable;

std::int32_t StrIComp_MEZ_PAS_1_a(const char* first, const char* second);
std::int32_t StrIComp_MEZ_PAS_1_b(const char* first, const char* second);
std::int32_t StrIComp_MEZ_PAS_1_c(const char* first, const char* second);
std::int32_t StrIComp_MEZ_PAS_1_d(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_1_a(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_1_b(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_1_c(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_1_d(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_2_a(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_2_b(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_2_c(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_2_d(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_3_a(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_3_b(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_3_c(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_3_d(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_4_a(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_4_b(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_4_c(const char* first, const char* second);
std::int32_t StrIComp_MEZ_IA32_4_d(const char* first, const char* second);

} // extern "C"
