/* Lists the library's routines and checks stricomp and every routine on the
 * pairs of the validation suite's first two tests; prints the routine
 * stricomp calls and why. Exits 1 at a wrong sign. */
#include <stricomp.h>

#include <stdio.h>

struct pair {
    const char *first;
    const char *second;
    int sign;
};

static const struct pair pairs[] = {
    {"", "", 0},    {"", "R", -1},   {"R", "", 1},    {"A", "A", 0},   {"a", "A", 0},
    {"A", "a", 0},  {"AB", "AB", 0}, {"Ab", "AB", 0}, {"Zb", "AB", 1}, {"A", "AB", -1},
    {"Ab", "A", 1}, {"Ab", "", 1},   {"", "A", -1},   {"AB", "Ab", 0},
};

static int sign(int value)
{
    return (value > 0) - (value < 0);
}

static int check(const char *name, stricomp_function function)
{
    int wrong = 0;
    for (size_t index = 0; index < sizeof pairs / sizeof pairs[0]; ++index)
        if (sign(function(pairs[index].first, pairs[index].second)) != pairs[index].sign) {
            printf("%s: \"%s\" / \"%s\" has the wrong sign\n", name, pairs[index].first, pairs[index].second);
            wrong = 1;
        }
    return wrong;
}

int main(void)
{
    const struct stricomp_routine *routines = stricomp_routines();
    int wrong = check("stricomp", stricomp);
    for (size_t index = 0; index < stricomp_routine_count(); ++index) {
        printf("%zu\t%s\t%s\n", index, routines[index].name, routines[index].algorithm);
        /* A vector routine this processor cannot run would raise SIGILL. */
        if (stricomp_routine_usable(index))
            wrong |= check(routines[index].name, routines[index].function);
    }
    printf("active\t%s\t%d\t%s\n", stricomp_active_name(), (int)stricomp_active_reason(),
           stricomp_active_reason_text());
    return wrong;
}
