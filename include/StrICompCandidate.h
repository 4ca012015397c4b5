/*
 * The calling contract for a comparison routine that DovIZuraVU loads with
 * --candidate=PATH[:SYMBOL][=NAME], validates and times beside its field.
 *
 * The routine compares two strings of 8-bit bytes, each ended by a zero
 * byte, without regard to the case of the ASCII letters:
 *
 *   - only the bytes 'a' to 'z' (0x61 to 0x7A) fold, to 'A' to 'Z' (0x41 to
 *     0x5A); every other byte, 0x80 to 0xFF included, stands for itself.
 *     Folding towards lower case orders "[" against "A" the other way and
 *     fails validation;
 *   - after folding, bytes compare as unsigned values 0 to 255, and a string
 *     that ends first orders before the longer one;
 *   - the result is negative, zero or positive; only its sign counts;
 *   - neither pointer is ever null; both may be the same pointer (the result
 *     is then exactly 0), and the strings may overlap;
 *   - the routine reads no byte past either terminator (the strings may end
 *     at the end of readable memory) and writes through neither pointer;
 *     Validate checks both after its 15 tests, and fails a routine that
 *     does either;
 *   - the routine neither ends the program nor writes output: an exit()
 *     from inside it ends the program with status 4 and a message naming
 *     it, and what it writes on standard output goes to standard error;
 *   - the pointers have no promised alignment;
 *   - the routine keeps no state between calls: its result depends on its
 *     two arguments only, and it must be safe to call from several threads
 *     at once. Validate All runs entries on several threads, and one
 *     routine can be two entries (the same library and symbol under two
 *     names), so two calls may overlap. A routine that is not safe so runs
 *     with --jobs=1, which validates one entry at a time.
 *
 * Export the routine as a plain C symbol; the program looks up "StrIComp"
 * unless the switch names another symbol. Loading the library runs its
 * initialisers, as any program that loads a library does.
 */
#ifndef STRICOMP_CANDIDATE_H
#define STRICOMP_CANDIDATE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The form every routine has, whatever its symbol. */
typedef int32_t (*StrICompCandidateFunction)(const char* first, const char* second);

#if defined(__GNUC__)
#define STRICOMP_CANDIDATE_EXPORT __attribute__((visibility("default")))
#else
#define STRICOMP_CANDIDATE_EXPORT
#endif

/* The symbol looked up when the switch names none. */
STRICOMP_CANDIDATE_EXPORT int32_t StrIComp(const char* first, const char* second);

#ifdef __cplusplus
}
#endif

#endif
