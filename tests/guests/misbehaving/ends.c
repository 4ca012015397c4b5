/* Each routine ends its process in another way on its first call. */
#include "StrICompCandidate.h"

#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

STRICOMP_CANDIDATE_EXPORT int32_t QuickExit(const char* first, const char* second);
int32_t QuickExit(const char* first, const char* second)
{
    (void)first;
    (void)second;
    /* Runs no atexit handlers, so cleanup registered there is skipped. */
    quick_exit(5);
}

STRICOMP_CANDIDATE_EXPORT int32_t BareExit(const char* first, const char* second);
int32_t BareExit(const char* first, const char* second)
{
    (void)first;
    (void)second;
    /* Skips all exit handlers and leaves buffered output unwritten. */
    _exit(6);
}

static void* ExitHere(void* unused)
{
    (void)unused;
    /* Ends the whole process while the calling thread is still inside its comparison. */
    exit(8);
}

STRICOMP_CANDIDATE_EXPORT int32_t ExitFromThread(const char* first, const char* second);
int32_t ExitFromThread(const char* first, const char* second)
{
    pthread_t thread;
    (void)first;
    (void)second;
    pthread_create(&thread, NULL, ExitHere, NULL);
    for (;;)
        pause();
}

STRICOMP_CANDIDATE_EXPORT int32_t Execs(const char* first, const char* second);
int32_t Execs(const char* first, const char* second)
{
    (void)first;
    (void)second;
    /* On success this does not return: the process lives on as another program and ends with that
       one's status. */
    execl("/bin/true", "true", (char*)NULL);
    return 0;
}
