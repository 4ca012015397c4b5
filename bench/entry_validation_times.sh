#!/bin/bash
# Each entry's Validate run timed on its own: one console process per entry
# (--select=N --validate), JOBS of them at a time, so that the entries meet
# about the load a Validate All on JOBS workers puts on the machine. Prints
# "index<TAB>display name<TAB>seconds" per entry in list order; the seconds
# are the process's wall time less that of a process that validates nothing
# (its start-up, some milliseconds).
#
#   bench/entry_validation_times.sh PROGRAM JOBS [OPTION...]
#
# Options go to every process, e.g. --candidate=... to time guests as well.
set -eu
[ $# -ge 2 ] || { sed -n '2,11p' "$0" >&2; exit 2; }
program=$(readlink -f "$1"); jobs=$2; shift 2
options=("$@")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# Wall seconds of one run of the program with the options and the arguments given.
seconds_of() {
  local start=$EPOCHREALTIME
  "$program" --console "${options[@]}" "$@" > /dev/null 2>&1 || true
  local end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

idle=$(seconds_of --select=0)
while IFS=$'\t' read -r index name _; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  (printf '%s\t%s\t%s\n' "$index" "$name" "$(seconds_of --select="$index" --validate)" > "$folder/$index") &
done < <("$program" "${options[@]}" --list)
wait
cat "$folder"/* | sort -n -k1,1 | awk -F '\t' -v OFS='\t' -v idle="$idle" '{ $3 = sprintf("%.3f", $3 - idle); print }'
