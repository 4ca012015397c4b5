#include "candidates/StrICompTAW.h"

#include "candidates/AlignmentCopy.h"
#include "candidates/FieldTable.h"
#include "candidates/UpperCaseTable.h"

std::uint8_t* TAWUpperCaseTable = nullptr;

// The table builder and the table release frame the module's copies in code order.
__attribute__((section(DOVI_SECTION(TAW, DOVI_PART_INITIALIZATION)))) void InitializeStrICompTAW()
{
    if (TAWUpperCaseTable == nullptr)
        TAWUpperCaseTable = candidates::NewUpperCaseTable();
    candidates::CallFillers("TAW");
}

__attribute__((section(DOVI_SECTION(TAW, DOVI_PART_FINALIZATION)))) void FinalizeStrICompTAW()
{
    candidates::ReleaseUpperCaseTable(TAWUpperCaseTable);
}
