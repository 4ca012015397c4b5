/*
 * libstricomp: a case-insensitive comparison of zero-terminated 8-bit
 * strings (only 'a' to 'z' fold, to 'A' to 'Z'; bytes compare unsigned),
 * carried out by the routine that won the benchmark on this machine's kind
 * of processor. The routine is chosen once, when the library is loaded; every
 * function below is then safe from any number of threads and from signal
 * handlers, takes no lock and prints nothing.
 */
#ifndef STRICOMP_H
#define STRICOMP_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The form of every routine: negative, zero or positive as a sorts before,
 * with or after b; only the sign counts. Neither pointer may be null. */
typedef int (*stricomp_function)(const char *a, const char *b);

/* One routine the library holds. */
struct stricomp_routine {
    const char *name;           /* the field entry it is a copy of, e.g. "StrIComp_QVR_IA32_16_a" */
    const char *algorithm;      /* its algorithm, e.g. "StrIComp_QVR_IA32_16" */
    stricomp_function function; /* callable directly */
};

/* Why stricomp_active_name() names the routine it names. */
enum stricomp_reason {
    STRICOMP_WINNERS_TABLE = 1,     /* the winners table's entry for this machine's tag */
    STRICOMP_REFERENCE_FALLBACK = 2, /* the table has no usable entry for the tag: the reference */
    STRICOMP_FORCED = 3,            /* STRICOMP_IMPLEMENTATION named it */
    STRICOMP_UNKNOWN_FORCED_TABLE = 4,     /* STRICOMP_IMPLEMENTATION named no routine and was ignored; then as 1 */
    STRICOMP_UNKNOWN_FORCED_FALLBACK = 5,  /* STRICOMP_IMPLEMENTATION named no routine and was ignored; then as 2 */
    STRICOMP_NOT_USABLE = 6         /* the routine 1 or 3 named needs what this processor lacks: the widest vector routine it runs */
};

/* Compares a and b with the routine chosen for this machine. */
int stricomp(const char *a, const char *b);

/* The number of routines the library holds: one per algorithm of the field,
 * the reference first, then our vector routines (StrIComp_VEC_SSE2_1,
 * StrIComp_VEC_AVX2_1, StrIComp_VEC_AVX512BW_1). */
size_t stricomp_routine_count(void);

/* The routines, stricomp_routine_count() of them, in that order; the array lives as long as the library. */
const struct stricomp_routine *stricomp_routines(void);

/* Non-zero when this processor can run routine index: a vector routine
 * needs its instruction set; calling one it cannot run raises SIGILL. */
int stricomp_routine_usable(size_t index);

/* The name (as in struct stricomp_routine) of the routine stricomp calls. */
const char *stricomp_active_name(void);

/* Why that routine was chosen. */
enum stricomp_reason stricomp_active_reason(void);

/* The same as a sentence, e.g. "the winners table's entry for Dothan". */
const char *stricomp_active_reason_text(void);

/* This machine's tag, the key of the winners table, e.g. "Blended_SSE2_AMD_F23_M1". */
const char *stricomp_machine_tag(void);

#ifdef __cplusplus
}
#endif

#endif
