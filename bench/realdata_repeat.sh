#!/bin/bash
# How well consecutive real-data sweeps agree: PAIRS pairs of --benchmark-data
# runs, one after the other, each pinned to processor CPU, each with a --json
# file; per routine and workload the difference between the two medians of a
# pair, in percent of the first.
#
#   bench/realdata_repeat.sh PROGRAM CPU PAIRS
#
# Prints per pair the median difference and how many figures lie within 3%,
# then per figure the median over the pairs, and the load average before each
# run on standard error. Runs in a scratch folder.
set -eu
[ $# -eq 3 ] || { sed -n '2,11p' "$0" >&2; exit 2; }
program=$(readlink -f "$1"); cpu=$2; pairs=$3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for run in $(seq $((2 * pairs))); do
  echo "run $run of $((2 * pairs)) from $(date -u +%T), load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
  (cd "$folder" && taskset -c "$cpu" "$program" --benchmark-data "--json=run$run.json" > /dev/null 2> "run$run.err")
done
/usr/bin/python3 - "$folder" "$pairs" <<'PY'
import json, statistics, sys
folder, pairs = sys.argv[1], int(sys.argv[2])
def medians(run):
    document = json.load(open("%s/run%d.json" % (folder, run)))
    return {row["run_name"]: row["real_time"] for row in document["benchmarks"] if row["run_type"] == "aggregate"}
runs = [medians(run) for run in range(1, 2 * pairs + 1)]
def report(label, differences):
    differences = sorted(differences)
    within = sum(difference <= 3 for difference in differences)
    print("%s: %d figures, median difference %.2f%%, within 3%%: %d (%.0f%%), largest %.1f%%"
          % (label, len(differences), statistics.median(differences), within, 100 * within / len(differences),
             differences[-1]))
per_pair = []
for pair in range(pairs):
    first, second = runs[2 * pair], runs[2 * pair + 1]
    per_pair.append({name: abs(second[name] / first[name] - 1) * 100 for name in first})
    report("pair %d" % (pair + 1), per_pair[-1].values())
report("median over the pairs", [statistics.median(pair[name] for pair in per_pair) for name in per_pair[0]])
PY
