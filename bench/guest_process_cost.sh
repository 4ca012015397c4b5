#!/bin/sh
# guest_process_cost.sh PROGRAM GUEST.so [ROUNDS] [OLD_PROGRAM]
# What running a guest in a process of its own costs, pinned to one
# processor (taskset -c ${CPU:-1}), as medians of ROUNDS (default 21) runs:
# - start: the wall time of --list with the guest against --list alone,
#   the difference being one guest's load in a process of its own;
# - per call: the guest's Benchmark figures (mixed, prefix, names, total)
#   from PROGRAM, and from OLD_PROGRAM when given (a build that runs the
#   guest in its own process and thread), alternating run by run.
set -eu
program=$1
guest=$2
rounds=${3:-21}
old=${4:-}
cpu=${CPU:-1}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
seconds() { # wall time of one run in microseconds
    start=$(date +%s%N)
    taskset -c "$cpu" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
alone=""
with=""
i=0
while [ $i -lt "$rounds" ]; do
    alone="$alone $(seconds "$program" --console --list)"
    with="$with $(seconds "$program" --console --candidate="$guest" --list)"
    i=$((i + 1))
done
a=$(printf '%s\n' $alone | median)
w=$(printf '%s\n' $with | median)
echo "--list alone: ${a} us; with one guest: ${w} us; one guest's start: $((w - a)) us (medians of $rounds)"
[ "$rounds" -gt 5 ] && brounds=5 || brounds=$rounds
figures() { taskset -c "$cpu" "$1" --console --candidate="$guest" --select=56 --benchmark 2>/dev/null | tail -1 | cut -f3-6; }
i=0
: >/tmp/guest_cost_new.$$
: >/tmp/guest_cost_old.$$
while [ $i -lt "$brounds" ]; do
    figures "$program" >>/tmp/guest_cost_new.$$
    [ -n "$old" ] && figures "$old" >>/tmp/guest_cost_old.$$
    i=$((i + 1))
done
for column in 1 2 3 4; do
    n=$(cut -f$column /tmp/guest_cost_new.$$ | median)
    line="column $column: $n"
    [ -n "$old" ] && line="$line (old: $(cut -f$column /tmp/guest_cost_old.$$ | median))"
    echo "$line"
done
rm -f /tmp/guest_cost_new.$$ /tmp/guest_cost_old.$$
