#include "candidates/StrICompQVRUnit.h"

#include "candidates/UpperCaseTable.h"

std::uint8_t* QVRUpperCaseTable = nullptr;

// The module's fillers, in code order (StrICompQVRUnit.S).
extern "C" {
void QVR_Filler_1();
void QVR_Filler_2();
void QVR_Filler_3();
void QVR_Filler_4();
void QVR_Filler_5();
}

// The table builder and the table release frame the module's copies in code order.
__attribute__((section(".text.sorted.dovi.1qvr.0"))) void InitializeStrICompQVRUnit()
{
    if (QVRUpperCaseTable == nullptr)
        QVRUpperCaseTable = candidates::NewUpperCaseTable();
    QVR_Filler_1();
    QVR_Filler_2();
    QVR_Filler_3();
    QVR_Filler_4();
    QVR_Filler_5();
}

__attribute__((section(".text.sorted.dovi.1qvr.3"))) void FinalizeStrICompQVRUnit()
{
    candidates::ReleaseUpperCaseTable(QVRUpperCaseTable);
}
