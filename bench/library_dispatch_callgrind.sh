#!/bin/sh
# Instructions stricomp adds per call over calling the routine it chose
# through a function pointer: library_dispatch_count runs once per mode under
# callgrind, and the difference of the two totals is divided by the calls.
#
#   bench/library_dispatch_callgrind.sh [build folder] [calls]
#
# Needs valgrind; build with -DDOVI_BUILD_BENCH=ON.
set -eu
build=${1:-build}
calls=${2:-1000000}
driver="$build/bench/library_dispatch_count"
[ -x "$driver" ] || { echo "missing $driver: build with -DDOVI_BUILD_BENCH=ON" >&2; exit 2; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for mode in dispatcher pointer; do
  valgrind --tool=callgrind --callgrind-out-file="$folder/$mode" "$driver" "$mode" "$calls" > /dev/null 2> "$folder/$mode.log"
  grep -m1 '^summary:' "$folder/$mode" | awk '{ print $2 }' > "$folder/$mode.total"
done
dispatcher=$(cat "$folder/dispatcher.total")
pointer=$(cat "$folder/pointer.total")
echo "routine: $("$driver" dispatcher 0 | cut -f1)"
awk -v d="$dispatcher" -v p="$pointer" -v n="$calls" 'BEGIN {
  printf "dispatcher %d, pointer %d instructions for %d calls: %+.3f per call\n", d, p, n, (d - p) / n }'
