#include "candidates/StrICompQVRUnit.h"

#include "candidates/AlignmentCopy.h"
#include "candidates/FieldTable.h"
#include "candidates/UpperCaseTable.h"

std::uint8_t* QVRUpperCaseTable = nullptr;

// The table builder and the table release frame the module's copies in code order.
__attribute__((section(DOVI_SECTION(QVR, DOVI_PART_INITIALIZATION)))) void InitializeStrICompQVRUnit()
{
    if (QVRUpperCaseTable == nullptr)
        QVRUpperCaseTable = candidates::NewUpperCaseTable();
    candidates::CallFillers("QVR");
}

__attribute__((section(DOVI_SECTION(QVR, DOVI_PART_FINALIZATION)))) void FinalizeStrICompQVRUnit()
{
    candidates::ReleaseUpperCaseTable(QVRUpperCaseTable);
}
