/* Calls stricomp, or the routine it chose through a function pointer, a
 * given number of times, for callgrind to count the instructions:
 *   library_dispatch_count dispatcher|pointer CALLS
 * Both modes run the same code around the calls, so the difference of the
 * two counts divided by CALLS is what the dispatcher adds per call. */
#include "stricomp.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static stricomp_function active_routine(void)
{
    const struct stricomp_routine *routines = stricomp_routines();
    for (size_t index = 0; index < stricomp_routine_count(); ++index)
        if (strcmp(routines[index].name, stricomp_active_name()) == 0)
            return routines[index].function;
    return NULL;
}

/* The loops stay apart, so each calls exactly one way. */
__attribute__((noinline)) static long call_dispatcher(long calls)
{
    long negative = 0;
    for (long call = 0; call < calls; ++call)
        negative += stricomp("Hello", "hELLp") < 0;
    return negative;
}

__attribute__((noinline)) static long call_pointer(stricomp_function routine, long calls)
{
    long negative = 0;
    for (long call = 0; call < calls; ++call)
        negative += routine("Hello", "hELLp") < 0;
    return negative;
}

int main(int argc, char **argv)
{
    if (argc != 3 || (strcmp(argv[1], "dispatcher") != 0 && strcmp(argv[1], "pointer") != 0)) {
        fprintf(stderr, "usage: %s dispatcher|pointer CALLS\n", argv[0]);
        return 2;
    }
    const long calls = atol(argv[2]);
    /* Both modes look the routine up, so only the calls differ. */
    stricomp_function routine = active_routine();
    const long negative = strcmp(argv[1], "pointer") == 0 ? call_pointer(routine, calls) : call_dispatcher(calls);
    printf("%s\t%ld\n", stricomp_active_name(), negative);
    return 0;
}
