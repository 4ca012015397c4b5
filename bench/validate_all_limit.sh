#!/bin/bash
# How close Validate All on JOBS workers comes to its limit: first every
# entry's Validate run timed on its own, JOBS at a time
# (bench/entry_validation_times.sh), then one Validate All with --jobs=JOBS,
# timed the same way, in a scratch folder (its result file is removed). The
# limit is max(longest entry, sum of entry times / JOBS): no order of work
# ends sooner. Prints both times, the limit, how it was formed, and the ratio.
#
#   bench/validate_all_limit.sh PROGRAM JOBS [OPTION...]
#
# Options go to every process (e.g. --candidate=...). To hold the run to some
# processors, start the script under taskset: taskset -c 0,1 ... PROGRAM 2.
# Nothing else should run on the machine meanwhile.
set -eu
[ $# -ge 2 ] || { sed -n '2,13p' "$0" >&2; exit 2; }
program=$(readlink -f "$1"); jobs=$2; shift 2
here=$(dirname "$(readlink -f "$0")")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

echo "entry times, $jobs at a time, from $(date -u +%T), load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
"$here/entry_validation_times.sh" "$program" "$jobs" "$@" > "$folder/entries"

echo "Validate All --jobs=$jobs from $(date -u +%T), load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
idle_start=$EPOCHREALTIME
(cd "$folder" && "$program" --console "$@" --select=0) > /dev/null 2>&1
idle_end=$EPOCHREALTIME
start=$EPOCHREALTIME
(cd "$folder" && "$program" --console "$@" "--jobs=$jobs" --validate-all) > /dev/null 2>&1 || true
end=$EPOCHREALTIME
echo "done at $(date -u +%T), load $(cut -d' ' -f1-3 /proc/loadavg)" >&2

awk -F '\t' -v jobs="$jobs" -v run="$(awk -v a="$start" -v b="$end" -v i="$idle_start" -v j="$idle_end" \
    'BEGIN { printf "%.3f", (b - a) - (j - i) }')" '
  { sum += $3; if ($3 > longest) { longest = $3; name = $2 } ++entries }
  END {
    share = sum / jobs; limit = longest > share ? longest : share
    printf "entries %d, sum %.2f s, longest %.2f s (%s)\n", entries, sum, longest, name
    printf "Validate All on %d workers: %.2f s\n", jobs, run
    printf "limit max(longest %.2f s, sum %.2f s / %d = %.2f s) = %.2f s\n", longest, sum, jobs, share, limit
    printf "ratio %.3f\n", run / limit
  }' "$folder/entries"
