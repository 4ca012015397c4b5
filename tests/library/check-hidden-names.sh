#!/bin/sh
# The static library defines no global name but its C interface's, and a
# program that defines every name of the project's own code the library is
# made of (as data of its own, filled with a mark) links, compares through
# the library and finds its data untouched.
#   tests/library/check-hidden-names.sh <libstricomp.a> <the object before hiding> <C compiler>
set -eu
archive=$1
unhidden=$2
cc=$3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
nm --defined-only --extern-only "$archive" | awk 'NF == 3 && $3 !~ /^stricomp(_.*)?$/ { print }' > "$folder/exported"
[ ! -s "$folder/exported" ] || { echo "libstricomp.a exports more than stricomp*:"; cat "$folder/exported"; exit 1; }
nm --defined-only --extern-only "$unhidden" |
  awk 'NF == 3 && $3 ~ /(8platform|7sysinfo|10candidates|7library|6modern)/ { print $3 }' > "$folder/names"
count=$(wc -l < "$folder/names")
[ "$count" -ge 20 ] || { echo "only $count names of the project's own code found"; exit 1; }
{
  echo '#include <stdio.h>'
  echo '#include <string.h>'
  echo '#include <stricomp.h>'
  awk '{ printf "unsigned char mark%d[64] __asm__(\"%s\") = {0x5A, 0x5A, 0x5A, 0x5A};\n", NR, $1 }' "$folder/names"
  echo 'static const unsigned char *const marks[] = {'
  awk '{ printf "    mark%d,\n", NR }' "$folder/names"
  echo '};'
  cat <<'PROGRAM'
int main(void)
{
    size_t index;
    const struct stricomp_routine *routines = stricomp_routines();
    for (index = 0; index < stricomp_routine_count(); ++index)
        if (stricomp_routine_usable(index) && routines[index].function("abc", "ABD") >= 0) {
            printf("%s compares wrongly\n", routines[index].name);
            return 1;
        }
    if (stricomp("Hello", "hELLO") != 0 || stricomp_active_name() == NULL || stricomp_machine_tag() == NULL) {
        printf("stricomp compares wrongly\n");
        return 1;
    }
    for (index = 0; index < sizeof marks / sizeof marks[0]; ++index)
        if (memcmp(marks[index], "\x5A\x5A\x5A\x5A", 4) != 0) {
            printf("the library changed the program's data %zu\n", index);
            return 1;
        }
    printf("compared, %zu names of the program's own\n", sizeof marks / sizeof marks[0]);
    return 0;
}
PROGRAM
} > "$folder/program.c"
include=$(dirname "$0")/../../library/public
"$cc" -Wall -Werror -I"$include" -o "$folder/program" "$folder/program.c" "$archive" -lstdc++ -lpthread
"$folder/program"
