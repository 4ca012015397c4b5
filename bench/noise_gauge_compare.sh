#!/bin/bash
# Benchmark All's noise gauge set against the gauge that times the reference
# in full right before and right after the sweep, both on the same runs: each
# run is one process doing --select=0 --benchmark (the full timing before),
# --benchmark-all (whose own gauge starts from the reference's run in the
# sweep and ends with one short timing of the names workload) and
# --select=0 --benchmark (the full timing after), with a --json file.
#
#   bench/noise_gauge_compare.sh PROGRAM RUNS [OPTION...]
#
# Prints per run both gauges' figures and drifts, and what each costs as a
# share of the sweep, read from the --json file: the full timings' rows in
# seconds; the short timing as a third of the reference's names repetitions
# in the sweep (it walks the names a third as often); the sweep as the sum of
# its rows. Options go to Benchmark All's process, e.g. --rounds=3. Runs in a
# scratch folder; nothing else should run on the machine meanwhile.
set -eu
[ $# -ge 2 ] || { sed -n '2,15p' "$0" >&2; exit 2; }
program=$(readlink -f "$1"); runs=$2; shift 2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for run in $(seq "$runs"); do
  echo "run $run of $runs from $(date -u +%T), load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
  (cd "$folder" && "$program" --console "$@" --select=0 --benchmark --benchmark-all --select=0 --benchmark \
    "--json=run$run.json" > /dev/null 2> "run$run.err") || true
  /usr/bin/python3 - "$folder/run$run.json" "$run" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
rows = [row for row in document["benchmarks"] if row["run_type"] == "iteration"]
def seconds(selected):
    unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    return sum(row["real_time"] * row["iterations"] * unit[row["time_unit"]] for row in selected)
runs = sorted({row["run"] for row in rows})
first, last = runs[0], runs[-1]
def total(run):
    return next(row["total"] for row in rows if row["run"] == run)
sweep = [row for row in rows if row["command"] == "Benchmark All"]
sweep_seconds = seconds(sweep)
full_cost = seconds(row for row in rows if row["run"] in (first, last))
reference_run = min(row["run"] for row in sweep if row["name"].startswith("StrIComp_RTL/"))
short_cost = seconds(row for row in sweep if row["run"] == reference_run and row["name"].endswith("/names")) / 3
gauge = document["noise_gauges"][0]
before, after = total(first), total(last)
full_drift = 100.0 * (after - before) / before
print("run %s: full timings %d -> %d, drift %+.1f%%, cost %.2f s = %.2f%% of the sweep's %.1f s;"
      " gauge (%s) %d -> %d, drift %+.1f%%, cost %.2f s = %.2f%%; drifts differ by %.1f points"
      % (sys.argv[2], before, after, full_drift, full_cost, 100 * full_cost / sweep_seconds, sweep_seconds,
         gauge["reference_workload"], gauge["reference_before"], gauge["reference_after"],
         gauge["drift_percent"], short_cost, 100 * short_cost / sweep_seconds,
         gauge["drift_percent"] - full_drift))
PY
done
