#!/bin/bash
# The validation cost column of candidates/FieldTable.def, measured: every
# entry's Validate run timed RUNS times in processor time
# (bench/entry_validation_times.sh, JOBS processes at a time), each
# entry's fastest run kept, and per algorithm the median over its copies,
# relative to the reference's (StrIComp_RTL = 100).
#
#   bench/validation_costs.sh PROGRAM JOBS [RUNS]
#
# Prints one row per algorithm in list order: its name, the seconds of its
# copies, their median and the relative cost, rounded. Validate All hands its
# workers the entries in falling order of that cost.
set -eu
[ $# -ge 2 ] || { sed -n '2,11p' "$0" >&2; exit 2; }
program=$1; jobs=$2; runs=${3:-1}
here=$(dirname "$(readlink -f "$0")")
echo "$runs run(s) of every entry, $jobs at a time, from $(date -u +%FT%TZ), load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for run in $(seq "$runs"); do
  "$here/entry_validation_times.sh" "$program" "$jobs"
done | awk -F '\t' '
  !($1 in fastest) || $4 < fastest[$1] { fastest[$1] = $4; name[$1] = $2 }
  END {
    for (i = 0; i in fastest; ++i) {
      algorithm = name[i]; sub(/_[a-d]$/, "", algorithm)
      if (!(algorithm in copies)) order[++algorithms] = algorithm
      seconds[algorithm, ++copies[algorithm]] = fastest[i]
    }
    for (a = 1; a <= algorithms; ++a) {
      algorithm = order[a]; n = copies[algorithm]
      # Insertion sort of the few copies, for the median.
      for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && seconds[algorithm, j - 1] > seconds[algorithm, j]; --j) {
          t = seconds[algorithm, j]; seconds[algorithm, j] = seconds[algorithm, j - 1]; seconds[algorithm, j - 1] = t
        }
      median[algorithm] = n % 2 ? seconds[algorithm, (n + 1) / 2] : (seconds[algorithm, n / 2] + seconds[algorithm, n / 2 + 1]) / 2
      listed = ""
      for (i = 1; i <= n; ++i) listed = listed sprintf(" %.2f", seconds[algorithm, i])
      text[algorithm] = listed
    }
    reference = median[order[1]]
    printf "%-22s %-26s %7s %5s\n", "algorithm", "copies (s)", "median", "cost"
    for (a = 1; a <= algorithms; ++a) {
      algorithm = order[a]
      printf "%-22s %-26s %7.2f %5d\n", algorithm, text[algorithm], median[algorithm], int(100 * median[algorithm] / reference + 0.5)
    }
  }'
