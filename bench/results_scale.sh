#!/bin/sh
# The results commands at scale: 10,000 synthetic benchmark runs of 56 lines
# (560,000 lines) over 100 machine tags, written as 100 result files.
#
#   bench/results_scale.sh PROGRAM [RUNS]
#
# Each of RUNS rounds (default 5) times, into fresh databases:
#   import    PROGRAM --db=... --import=FOLDER, against the same lines loaded by
#             the sqlite3 shell's .import into a table of the same columns in one
#             transaction (the baseline);
#   ranking   PROGRAM --db=... --ranking, its output thrown away;
#   publish   PROGRAM --db=... --publish=SITE.
# Wall time and peak resident memory come from /usr/bin/time (GNU time); the
# medians over the rounds are printed last, with the load average before the
# first round. Other work on the machine moves the figures: compare them
# within one run of the script.
set -eu
[ $# -ge 1 ] || { sed -n '2,17p' "$0" >&2; exit 2; }
program=$(readlink -f "$1")
rounds=${2:-5}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/in"

# The data: per tag 100 runs, each the reference and 55 entries, totals drawn
# at random (fixed seed); the same lines as tab-separated rows for sqlite3.
awk -v folder="$folder" 'BEGIN {
  srand(20261226)
  for (tag = 0; tag < 100; ++tag) {
    file = folder "/in/StrIComp_1.3.1_Benchmark_Blended_SSE2_Synthetic_F" tag "_M0.txt"
    for (run = 0; run < 100; ++run) {
      printf "[26.12.2026 %02d:%02d:%02d] Running \"DovIZuraVU\" benchmark version 1.3.1 with compiler settings: \"R- Q- O+\".\r\n", run / 3600, (run / 60) % 60, run % 60 > file
      printf "OS: \"Debian GNU/Linux 12 (bookworm)\". CPU :\"Synthetic processor %d, 2000.0 MHz / MMX SSE SSE2\".\r\n", tag > file
      for (entry = 0; entry < 56; ++entry) {
        name = entry == 0 ? "StrIComp_RTL" : sprintf("StrIComp_SYN_%d_%c", int((entry - 1) / 4), 97 + (entry - 1) % 4)
        mixed = 20 + int(rand() * 100); prefix = 20 + int(rand() * 100); names = 20 + int(rand() * 100)
        total = mixed + prefix + names
        printf "%s\t%X\t%d\t%d\t%d\t%d\r\n", name, (entry * 4) % 16, mixed, prefix, names, total > file
        printf "Blended_SSE2_Synthetic_F%d_M0\t%d\t%s\t%X\t%d\t%d\t%d\t%d\n", tag, run, name, (entry * 4) % 16, mixed, prefix, names, total > (folder "/lines.tsv")
      }
      printf "\r\n" > file
    }
    close(file)
  }
}'

# Prints "<seconds> <peak KiB>" of the command, its output thrown away.
measure() {
  /usr/bin/time -f "%e %M" -o "$folder/time" "$@" > /dev/null 2>&1
  cat "$folder/time"
}

median() {
  sort -n | awk '{ value[NR] = $1 } END { print (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
: > "$folder/figures"
round=1
while [ "$round" -le "$rounds" ]; do
  rm -f "$folder"/db.sqlite* "$folder"/base.sqlite*
  cat > "$folder/baseline.sql" <<SQL
CREATE TABLE lines (machine_tag TEXT, run INTEGER, entry TEXT, digit TEXT, weighted_mixed INTEGER, weighted_prefix INTEGER, weighted_names INTEGER, total INTEGER);
BEGIN;
.mode tabs
.import $folder/lines.tsv lines
COMMIT;
SQL
  set -- $(measure sqlite3 "$folder/base.sqlite" ".read $folder/baseline.sql")
  echo "baseline $1 $2" >> "$folder/figures"
  set -- $(measure "$program" "--db=$folder/db.sqlite" "--import=$folder/in")
  echo "import $1 $2" >> "$folder/figures"
  set -- $(measure "$program" "--db=$folder/db.sqlite" --ranking)
  echo "ranking $1 $2" >> "$folder/figures"
  rm -rf "$folder/site"
  set -- $(measure "$program" "--db=$folder/db.sqlite" "--publish=$folder/site")
  echo "publish $1 $2" >> "$folder/figures"
  echo "round $round: $(awk -v r="$round" 'NR > (r - 1) * 4 { printf "%s %ss %dMB  ", $1, $2, $3 / 1024 }' "$folder/figures")"
  round=$((round + 1))
done
stored=$(sqlite3 "$folder/db.sqlite" "SELECT COUNT(*) FROM runs; SELECT COUNT(*) FROM lines" | tr '\n' ' ')
echo "stored runs and lines: $stored"
for what in baseline import ranking publish; do
  seconds=$(awk -v w="$what" '$1 == w { print $2 }' "$folder/figures" | median)
  memory=$(awk -v w="$what" '$1 == w { print $3 }' "$folder/figures" | median)
  echo "$what: median $seconds s, peak RSS median $((${memory%.*} / 1024)) MB over $rounds rounds"
done
baseline=$(awk '$1 == "baseline" { print $2 }' "$folder/figures" | median)
import=$(awk '$1 == "import" { print $2 }' "$folder/figures" | median)
echo "import / baseline: $(awk -v a="$import" -v b="$baseline" 'BEGIN { printf "%.2f", a / b }')"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
