/* Right results, but its first call leaves a copy of its process spinning, and a thread beside it;
   LeavesItsGroup's copy starts a session of its own, out of its group's reach, and spins there. */
#include "CorrectComparison.h"

#include <pthread.h>
#include <unistd.h>

static int done;

static void* Spin(void* unused)
{
    (void)unused;
    for (volatile int spinning = 1; spinning;) {
    }
    return NULL;
}

int32_t StrIComp(const char* first, const char* second)
{
    if (!done++) {
        pthread_t thread;
        if (fork() == 0)
            Spin(NULL);
        pthread_create(&thread, NULL, Spin, NULL);
    }
    return CorrectComparison(first, second);
}

STRICOMP_CANDIDATE_EXPORT int32_t LeavesItsGroup(const char* first, const char* second);
int32_t LeavesItsGroup(const char* first, const char* second)
{
    if (!done++ && fork() == 0) {
        setsid();
        Spin(NULL);
    }
    return CorrectComparison(first, second);
}
