#!/bin/sh
# Instructions from the start of the process to the end of the main window's
# first paint, per thread, against the minimal Qt program: each runs once
# under callgrind on an Xvfb server, its main thread dumped after the first
# QWidgetRepaintManager::paintAndFlush, then ended.
#
#   bench/window_start_callgrind.sh [build folder] [program]
#
# The other threads are dumped when the program ends, a second after that
# paint. Needs valgrind and xvfb-run; build with -DDOVI_BUILD_BENCH=ON.
set -eu
build=${1:-build}
minimal="$build/bench/minimal_window"
program=${2:-$build/program/DovIZuraVU}
for file in "$minimal" "$program"; do
  [ -x "$file" ] || { echo "missing $file: build with -DDOVI_BUILD_BENCH=ON" >&2; exit 2; }
done
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24 -br" sh -c '
  folder=$1; shift
  for name in minimal program; do
    valgrind --tool=callgrind --separate-threads=yes \
      --dump-after="QWidgetRepaintManager::paintAndFlush*" \
      --callgrind-out-file="$folder/$name.%p" "$1" > /dev/null 2> "$folder/$name.log" &
    pid=$!
    turns=0
    until ls "$folder/$name.$pid.1-01" > /dev/null 2>&1 || [ "$turns" -ge 240 ]; do
      sleep 0.5; turns=$((turns + 1))
    done
    sleep 1
    kill "$pid"; wait "$pid" 2> /dev/null || true
    shift
  done' sh "$folder" "$minimal" "$program"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
summary() { sed -n 's/^summary: //p' "$1"; }
for name in minimal program; do
  first=$(ls "$folder/$name".*.1-01 2> /dev/null | head -1)
  [ -n "$first" ] || { echo "$name: no first paint seen" >&2; exit 1; }
  pid=$(basename "$first" .1-01); pid=${pid#"$name".}
  others=0
  for part in "$folder/$name.$pid"-*; do
    case "$part" in *-01) ;; *) others=$((others + $(summary "$part"))) ;; esac
  done
  echo "$name: main thread to first paint $(summary "$first") instructions, other threads to the end $others"
done
