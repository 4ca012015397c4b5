#include "candidates/StrICompTAW.h"

#include "candidates/UpperCaseTable.h"

std::uint8_t* TAWUpperCaseTable = nullptr;

// The module's filler, between the second and third copies of Pas_19.
extern "C" void TAW_Filler_1();

// The table builder and the table release frame the module's copies in code order.
__attribute__((section(".text.sorted.dovi.3taw.0"))) void InitializeStrICompTAW()
{
    if (TAWUpperCaseTable == nullptr)
        TAWUpperCaseTable = candidates::NewUpperCaseTable();
    TAW_Filler_1();
}

__attribute__((section(".text.sorted.dovi.3taw.6"))) void FinalizeStrICompTAW()
{
    candidates::ReleaseUpperCaseTable(TAWUpperCaseTable);
}
