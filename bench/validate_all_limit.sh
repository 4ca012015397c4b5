#!/bin/bash
# How close Validate All on JOBS workers comes to its limit: first every
# entry's Validate run timed on its own, JOBS at a time
# (bench/entry_validation_times.sh), then one Validate All with --jobs=JOBS,
# timed the same way, in a scratch folder (its result file is removed). The
# limit is max(longest entry, sum of entry times / JOBS): no order of work
# ends sooner. Prints both times, the limit, how it was formed, and the
# ratio, from wall times and again from processor times (on a loaded machine
# the wall times also hold the waits for a processor); and the run's
# processor time over the entries' sum, which shows work done twice; and
# what the entry times give when dealt out to JOBS workers in list order and
# longest first by the cost column of candidates/FieldTable.def, which
# parts the order's share of the ratio from the machine's.
#
#   bench/validate_all_limit.sh PROGRAM JOBS [OPTION...]
#
# Options go to every process (e.g. --candidate=...). To hold the run to some
# processors, start the script under taskset: taskset -c 0,1 ... PROGRAM 2.
# Nothing else should run on the machine meanwhile.
set -eu
[ $# -ge 2 ] || { sed -n '2,19p' "$0" >&2; exit 2; }
program=$(readlink -f "$1"); jobs=$2; shift 2
here=$(dirname "$(readlink -f "$0")")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

echo "entry times, $jobs at a time, from $(date -u +%T), load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
"$here/entry_validation_times.sh" "$program" "$jobs" "$@" > "$folder/entries"

echo "Validate All --jobs=$jobs from $(date -u +%T), load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
run=$(cd "$folder" && TIMEFORMAT='%3R %3U %3S' && { time "$program" --console "$@" "--jobs=$jobs" --validate-all \
  > /dev/null 2>&1 || true; } 2>&1)
echo "done at $(date -u +%T), load $(cut -d' ' -f1-3 /proc/loadavg)" >&2

awk -F '\t' -v jobs="$jobs" -v run="$run" '
  function limit(sum, longest) { return longest > sum / jobs ? longest : sum / jobs }
  # The end of the walk when free workers take the entries in the given
  # order, each entry taking its wall time.
  function walk(order,    w, k, i, best, end) {
    for (w = 1; w <= jobs; ++w) busy[w] = 0
    for (k = 1; k <= entries; ++k) {
      best = 1
      for (w = 2; w <= jobs; ++w) if (busy[w] < busy[best]) best = w
      busy[best] += seconds[order[k]]
    }
    end = 0
    for (w = 1; w <= jobs; ++w) if (busy[w] > end) end = busy[w]
    return end
  }
  # The cost column of the field table; an entry is its algorithm with a copy letter.
  FNR == NR {
    if ($0 ~ /^FIELD_ALGORITHM\(/) { split($0, field, /[(, )]+/); cost[field[2]] = field[length(field) - 1] }
    next
  }
  { wall += $3; cpu += $4; if ($3 > longest) { longest = $3; name = $2 } if ($4 > longestCpu) longestCpu = $4; ++entries
    seconds[entries] = $3; algorithm = $2; sub(/_[a-d]$/, "", algorithm)
    # A guest has no cost and goes before all.
    expected[entries] = algorithm in cost ? cost[algorithm] + 0 : 1e9 }
  END {
    for (k = 1; k <= entries; ++k) { listed[k] = k; byCost[k] = k }
    for (k = 2; k <= entries; ++k)
      for (j = k; j > 1 && expected[byCost[j - 1]] < expected[byCost[j]]; --j) { t = byCost[j]; byCost[j] = byCost[j - 1]; byCost[j - 1] = t }
    split(run, part, " "); runWall = part[1]; runCpu = part[2] + part[3]
    printf "entries %d: wall sum %.2f s, longest %.2f s (%s); processor time sum %.2f s, longest %.2f s\n", entries, wall, longest, name, cpu, longestCpu
    printf "Validate All on %d workers: %.2f s, processor time %.2f s (%.3f times the sum over the entries)\n", jobs, runWall, runCpu, runCpu / cpu
    printf "limit max(longest %.2f s, sum %.2f s / %d = %.2f s) = %.2f s\n", longest, wall, jobs, wall / jobs, limit(wall, longest)
    printf "ratio %.3f (on processor times: limit %.2f s, ratio %.3f)\n", runWall / limit(wall, longest), limit(cpu, longestCpu), runWall / limit(cpu, longestCpu)
    printf "the entry times dealt out: in list order %.3f of the limit, longest first by the cost column %.3f\n", walk(listed) / limit(wall, longest), walk(byCost) / limit(wall, longest)
  }' "$here/../candidates/FieldTable.def" "$folder/entries"
