#include "candidates/StrICompMEZUnit.h"

#include "candidates/CaseFolding.h"

constinit const std::array<std::uint8_t, 256> MEZUpperCaseTable = candidates::UpperCaseTable();

// The module's fillers, in code order (StrICompMEZPas1.cpp, StrICompMEZUnit.S).
extern "C" {
void MEZ_Filler_1();
void MEZ_Filler_2();
void MEZ_Filler_3();
void MEZ_Filler_4();
}

void InitializeStrICompMEZUnit()
{
    MEZ_Filler_1();
    MEZ_Filler_2();
    MEZ_Filler_3();
    MEZ_Filler_4();
}
