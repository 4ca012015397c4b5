// The portable copies and fillers of the field table, placed per
// candidates/AlignmentCopy.h. A new portable algorithm's body header joins
// the includes below.

#include "candidates/AlignmentCopy.h"
#include "candidates/StrICompMEZPas1.h"
#include "candidates/StrICompQVRPas6.h"
#include "candidates/StrICompRTL.h"
#include "candidates/StrICompTAWPas10.h"
#include "candidates/StrICompTAWPas11.h"
#include "candidates/StrICompTAWPas12.h"
#include "candidates/StrICompTAWPas18.h"
#include "candidates/StrICompTAWPas19.h"

#define FIELD_COPY(displayName, symbol, family, form, algorithm, entryOffset) \
    FIELD_COPY_##form(symbol, family, algorithm, entryOffset)
#define FIELD_COPY_PORTABLE(symbol, family, algorithm, entryOffset) \
    DOVI_ALIGNMENT_COPY(DOVI_SECTION(family, DOVI_PART_PORTABLE), symbol, entryOffset, candidates::algorithm)
#define FIELD_COPY_ASSEMBLY(symbol, family, algorithm, entryOffset)

#define FIELD_FILLER(symbol, family, form) FIELD_FILLER_##form(symbol, family)
#define FIELD_FILLER_PORTABLE(symbol, family) DOVI_FILLER(DOVI_SECTION(family, DOVI_PART_PORTABLE), symbol)
#define FIELD_FILLER_ASSEMBLY(symbol, family)

#include "candidates/FieldTable.def"
