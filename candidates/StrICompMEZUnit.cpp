/*
 * Holds the MEZ case-folding table, ready before any code runs, and calls the family's fillers.
 */
#include "candidates/StrICompMEZUnit.h"

#include "candidates/CaseFolding.h"
#include "candidates/FieldTable.h"

constinit const std::array<std::uint8_t, 256> MEZUpperCaseTable = candidates::UpperCaseTable();

void InitializeStrICompMEZUnit()
{
    candidates::CallFillers("MEZ");
}
