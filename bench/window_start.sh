#!/bin/sh
# Time to the first picture of the main window against a minimal Qt 6
# Widgets program showing a window of the same size, both started by
# window_start_probe on one Xvfb server, in turns, and the median ratio.
#
#   bench/window_start.sh [build folder] [runs] [program]
#
# The build folder must be configured with -DDOVI_BUILD_BENCH=ON (default
# "build"); runs defaults to 21; program defaults to the build's own
# (another build's program can be set against the same baseline). Needs
# xvfb-run (package xvfb).
set -eu
build=${1:-build}
runs=${2:-21}
probe="$build/bench/window_start_probe"
minimal="$build/bench/minimal_window"
program=${3:-$build/program/DovIZuraVU}
for file in "$probe" "$minimal" "$program"; do
  [ -x "$file" ] || { echo "missing $file: build with -DDOVI_BUILD_BENCH=ON" >&2; exit 2; }
done
results=$(mktemp)
trap 'rm -f "$results"' EXIT
# A black root window tells the first picture apart from the empty screen.
xvfb-run -a -s "-screen 0 1280x1024x24 -br" sh -c '
  probe=$1 minimal=$2 program=$3 runs=$4
  # One unmeasured start of each fills the file cache.
  "$probe" "$minimal" > /dev/null; "$probe" "$program" > /dev/null
  run=0
  while [ "$run" -lt "$runs" ]; do
    # A turn where either start was not seen is left out.
    turn="$("$probe" "$minimal") $("$probe" "$program")"
    [ "$(echo "$turn" | wc -w)" -eq 4 ] && echo "$turn"
    run=$((run + 1))
  done' sh "$probe" "$minimal" "$program" "$runs" 2> /dev/null > "$results"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "microseconds after start: minimal mapped, painted; program mapped, painted"
cat "$results"
median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "turns: $(wc -l < "$results") of $runs"
echo "median mapped: minimal $(awk '{ print $1 }' "$results" | median) us," \
  "program $(awk '{ print $3 }' "$results" | median) us," \
  "per-turn ratio $(awk '{ print $3 / $1 }' "$results" | median)"
echo "median first picture: minimal $(awk '{ print $2 }' "$results" | median) us," \
  "program $(awk '{ print $4 }' "$results" | median) us," \
  "per-turn ratio $(awk '{ print $4 / $2 }' "$results" | median)"
