/* The hand-written copies and fillers of the field table, placed per
 * candidates/AlignmentCopy.inc. A new family's .inc file with its
 * algorithms' macros joins the includes below. */

#include "candidates/AlignmentCopy.inc"
#include "candidates/StrICompMEZUnit.inc"
#include "candidates/StrICompQVRUnit.inc"

#define FIELD_COPY(displayName, symbol, family, form, algorithm, entryOffset) \
    FIELD_COPY_##form(symbol, family, algorithm, entryOffset)
#define FIELD_COPY_PORTABLE(symbol, family, algorithm, entryOffset)
#define FIELD_COPY_ASSEMBLY(symbol, family, algorithm, entryOffset) \
    HAND_WRITTEN_COPY DOVI_MODULE_##family, DOVI_PART_HAND_WRITTEN, algorithm, symbol, entryOffset

#define FIELD_FILLER(symbol, family, form) FIELD_FILLER_##form(symbol, family)
#define FIELD_FILLER_PORTABLE(symbol, family)
#define FIELD_FILLER_ASSEMBLY(symbol, family) \
    HAND_WRITTEN_FILLER DOVI_MODULE_##family, DOVI_PART_HAND_WRITTEN, symbol

#include "candidates/FieldTable.def"

    .section .note.GNU-stack,"",@progbits
