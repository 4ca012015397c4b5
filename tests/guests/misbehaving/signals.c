/* Each routine does to its process's signals what a guest must not do to the program's. */
#include "CorrectComparison.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

STRICOMP_CANDIDATE_EXPORT int32_t ThreadExit(const char* first, const char* second);
int32_t ThreadExit(const char* first, const char* second)
{
    (void)first;
    (void)second;
    pthread_exit(NULL);
}

STRICOMP_CANDIDATE_EXPORT int32_t Alarm(const char* first, const char* second);
int32_t Alarm(const char* first, const char* second)
{
    (void)first;
    (void)second;
    alarm(1);
    for (;;)
        pause();
}

/* An address the compiler cannot see through, in the unmapped first page. */
volatile long signalsWildAddress = 16;

STRICOMP_CANDIDATE_EXPORT int32_t FaultUnguarded(const char* first, const char* second);
int32_t FaultUnguarded(const char* first, const char* second)
{
    sigset_t faults;
    (void)first;
    (void)second;
    signal(SIGSEGV, SIG_DFL);
    sigemptyset(&faults);
    sigaddset(&faults, SIGINT);
    pthread_sigmask(SIG_BLOCK, &faults, NULL);
    return *(volatile const int32_t*)signalsWildAddress;
}
