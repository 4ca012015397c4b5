#!/bin/sh
# How far Benchmark All's totals move between consecutive runs: per entry the
# largest total of the runs over the smallest (same name, field 6 of its
# result line), then the median, the 90th percentile and the worst of those
# ratios over the entries, with each run's noise gauge.
#
#   bench/field_spread.sh [--fixed-layout] PROGRAM RUNS [OPTION...]
#   bench/field_spread.sh --reports FILE...
#
# The first runs Benchmark All RUNS times, one after another in a scratch
# folder (the result file is written there and removed), with the options
# given, e.g. --rounds=3; with --fixed-layout each run starts under
# setarch -R, at the same addresses. The second reads saved standard outputs.
# Nothing else should run on the machine meanwhile: the figure is the
# machine's as much as the harness's.
set -eu
if [ "${1:-}" = "--reports" ]; then
  shift
  reports="$*"
else
  layout=
  if [ "${1:-}" = "--fixed-layout" ]; then
    layout="setarch -R"
    shift
  fi
  [ $# -ge 2 ] || { sed -n '2,16p' "$0" >&2; exit 2; }
  program=$(readlink -f "$1"); runs=$2; shift 2
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
  reports=
  run=1
  while [ "$run" -le "$runs" ]; do
    echo "run $run of $runs from $(date +%T), load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
    # shellcheck disable=SC2086
    (cd "$folder" && $layout "$program" --console --benchmark-all "$@" > "run$run.out" 2> "run$run.err")
    grep -h "noise gauge" "$folder/run$run.err" >&2 || true
    reports="$reports $folder/run$run.out"
    run=$((run + 1))
  done
fi
# shellcheck disable=SC2086
awk -F '\t' '
  NF == 6 && $6 ~ /^[0-9]+$/ && $6 > 0 {
    if (!($1 in low) || $6 < low[$1]) low[$1] = $6
    if (!($1 in high) || $6 > high[$1]) high[$1] = $6
    seen[$1]++
  }
  END { for (name in seen) if (seen[name] > 1) printf "%.4f %s\n", high[name] / low[name], name }
' $reports | sort -n | awk '
  { v[NR] = $1; name[NR] = $2 }
  END {
    n = NR
    if (n == 0) { print "no entry appears in two reports" > "/dev/stderr"; exit 1 }
    median = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    rank = int(0.9 * n); if (rank < 0.9 * n) rank++
    p90 = v[rank]
    printf "entries %d: same-name max/min median %.3f, 90th percentile %.3f, worst %.3f (%s)\n", n, median, p90, v[n], name[n]
  }'
