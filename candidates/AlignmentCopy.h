#pragma once

#include "candidates/CodeOrder.h"

#include <cstdint>

// Placement of portable candidates and filler routines.
//
// An algorithm is written once as an always_inline body; each alignment copy
// is a thin wrapper that only calls it, so all copies compile to the same
// instructions. A copy starts on a 16-byte boundary and GCC's patchable entry
// puts `offset` one-byte no-ops between that boundary and the entry label,
// which puts the entry at exactly `offset` mod 16 whatever the size of the
// code before it. The no-ops lie before the label, outside the copy's size.
//
// The file that uses these macros is compiled with -fno-toplevel-reorder
// and without loop, jump or label alignment (candidates/CMakeLists.txt):
// the routines keep their source order within their section, and no copy
// gets padding of its own from its absolute address. The section names
// follow candidates/CodeOrder.h. no_icf keeps GCC from folding identical
// copies into one; used and retain keep every copy and filler through
// section garbage collection.

// The section of the given part of the family's module.
#define DOVI_SECTION(family, part) \
    ".text.sorted.dovi." DOVI_SECTION_PIECE(DOVI_MODULE_##family) "." DOVI_SECTION_PIECE(part)
#define DOVI_SECTION_PIECE(token) DOVI_SECTION_PIECE_TEXT(token)
#define DOVI_SECTION_PIECE_TEXT(token) #token

#define DOVI_COPY_ATTRIBUTES(sectionName, offset)                                                 \
    __attribute__((noinline, no_icf, used, retain, aligned(16), section(sectionName),            \
                   patchable_function_entry(offset, offset)))

// Defines the candidate `name`, a copy of `body` whose entry lies `offset`
// bytes past a 16-byte boundary.
#define DOVI_ALIGNMENT_COPY(sectionName, name, offset, body)                                      \
    extern "C" DOVI_COPY_ATTRIBUTES(sectionName, offset) std::int32_t name(const char* first,    \
                                                                           const char* second)   \
    {                                                                                            \
        return body(first, second);                                                              \
    }

// Defines a filler routine: exactly two bytes, a no-op (the patchable entry
// after the label) and the return of the empty body, on a 4-byte boundary.
#define DOVI_FILLER(sectionName, name)                                                            \
    extern "C" __attribute__((noinline, no_icf, used, retain, aligned(4), section(sectionName),  \
                              patchable_function_entry(1, 0))) void name()                        \
    {                                                                                            \
    }
