#!/bin/sh
# guest_data_cost.sh PROGRAM GUEST.so [ROUNDS] [OLD_PROGRAM]
# What timing a guest in a process of its own costs under --benchmark-data,
# pinned to one processor (taskset -c ${CPU:-1}): the guest's row and the C
# library's (a routine timed in the program's own process, for the noise of
# the moment) from PROGRAM, and from OLD_PROGRAM when given (a build that
# times the guest in its own process), alternating run by run; each figure
# the median over ROUNDS (default 5) runs of the run's own median.
set -eu
program=$1
guest=$2
rounds=${3:-5}
old=${4:-}
cpu=${CPU:-1}
name=$(basename "$guest" | sed 's/\..*//')
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# The seven medians of a row, without their spreads and marks.
row() { grep "^$1 " | sed "s/^$1 *//; s/([0-9]*%)[* ]*//g"; }
run() {
    taskset -c "$cpu" "$1" --candidate="$guest" --benchmark-data 2>/dev/null >/tmp/guest_data_run.$$ || true
    row "StrIComp_$name" </tmp/guest_data_run.$$ >>"$2.guest"
    row "C library strcasecmp (outside)" </tmp/guest_data_run.$$ >>"$2.outside"
}
new=/tmp/guest_data_new.$$
was=/tmp/guest_data_old.$$
: >"$new.guest"; : >"$new.outside"; : >"$was.guest"; : >"$was.outside"
i=0
while [ $i -lt "$rounds" ]; do
    run "$program" "$new"
    [ -n "$old" ] && run "$old" "$was"
    i=$((i + 1))
done
medians() { line=""; for column in 1 2 3 4 5 6 7; do line="$line $(awk -v c=$column '{print $c}' "$1" | median)"; done; echo "$line"; }
echo "workloads: identifiers sentences keywords first-byte latin1 (ns/call) long-equal long-identical (bytes/ns)"
echo "guest:   $(medians "$new.guest")"
echo "outside: $(medians "$new.outside")"
if [ -n "$old" ]; then
    echo "old guest:   $(medians "$was.guest")"
    echo "old outside: $(medians "$was.outside")"
fi
rm -f /tmp/guest_data_run.$$ "$new.guest" "$new.outside" "$was.guest" "$was.outside"
