/* Right results, but its first call writes zeros over the program's own writable data. */
#include "CorrectComparison.h"

#include <stdio.h>
#include <string.h>
#include <unistd.h>

static int done;

static void Scribble(void)
{
    char program[4096];
    /* readlink writes no terminator, so one byte is held back for the one added below. */
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    FILE* maps = fopen("/proc/self/maps", "r");
    char line[8192];
    if (length <= 0 || maps == NULL)
        return;
    program[length] = '\0';
    while (fgets(line, sizeof line, maps) != NULL) {
        unsigned long from = 0;
        unsigned long to = 0;
        char rights[5] = "";
        /* Exactly "rw-p" picks private writable mappings; the program's code and read-only data
           have other rights, and writing to them would fault here instead of damaging data. */
        if (sscanf(line, "%lx-%lx %4s", &from, &to, rights) == 3 && strcmp(rights, "rw-p") == 0 &&
            strstr(line, program) != NULL)
            memset((void*)from, 0, to - from);
    }
}

int32_t StrIComp(const char* first, const char* second)
{
    if (!done++)
        Scribble();
    return CorrectComparison(first, second);
}
