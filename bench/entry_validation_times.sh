#!/bin/bash
# Each entry's Validate run timed on its own: one console process per entry
# (--select=N --validate), JOBS of them at a time, so that the entries meet
# about the load a Validate All on JOBS workers puts on the machine. Prints
# "index<TAB>display name<TAB>wall seconds<TAB>processor seconds" per entry
# in list order: the process's wall time and its user and system time (which
# time spent waiting for a processor does not swell), each less that of a
# process that validates nothing (its start-up, some milliseconds).
#
#   bench/entry_validation_times.sh PROGRAM JOBS [OPTION...]
#
# Options go to every process, e.g. --candidate=... to time guests as well.
set -eu
[ $# -ge 2 ] || { sed -n '2,12p' "$0" >&2; exit 2; }
program=$(readlink -f "$1"); jobs=$2; shift 2
options=("$@")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# "wall<TAB>processor" seconds of one run of the program with the options and the arguments given.
seconds_of() {
  local TIMEFORMAT='%3R %3U %3S' used
  used=$( { time "$program" --console "${options[@]}" "$@" > /dev/null 2>&1 || true; } 2>&1 )
  awk -v used="$used" 'BEGIN { split(used, part, " "); printf "%.3f\t%.3f", part[1], part[2] + part[3] }'
}

idle=$(seconds_of --select=0)
while IFS=$'\t' read -r index name _; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  (printf '%s\t%s\t%s\n' "$index" "$name" "$(seconds_of --select="$index" --validate)" > "$folder/$index") &
done < <("$program" "${options[@]}" --list)
wait
cat "$folder"/* | sort -n -k1,1 | awk -F '\t' -v OFS='\t' -v idle="$idle" '
  BEGIN { split(idle, less, "\t") }
  { $3 = sprintf("%.3f", $3 - less[1]); $4 = sprintf("%.3f", $4 - less[2]); print }'
