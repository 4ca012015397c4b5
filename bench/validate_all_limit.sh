#!/bin/bash
# How close Validate All on JOBS workers comes to its limit, and how its
# progress reads: first every entry's Validate run timed on its own, JOBS at
# a time (bench/entry_validation_times.sh), then one Validate All with
# --jobs=JOBS in the console, in a scratch folder (its result file is
# removed), each progress line stamped as it arrives.
#
# The limit is the sum of the entries' processor times over JOBS: the
# workers share every entry's work, so no order of work ends sooner. Prints
# the run's wall and processor time, the limit and the ratio, and the run's
# processor time over the entries' sum, which shows work done twice; the
# older limit max(longest entry, sum of wall times / JOBS) for comparison;
# the workers' shares of their lives on a processor, waiting for one (which
# a busy machine makes) and idle (which the walk makes), and the run's time
# less the workers' mean wait against the limit, which is what the ratio
# would be without the other load;
# the longest wait for a new entry line, start and end included, as a share
# of the run; and, from the tenth entry line on, how far the time left it
# shows is from the time the run really had left: as shown, and allowing
# for the rounding of the text ("about 6 min" stands for 330 to 390 s). Each
# entry line's time, the time left it showed and the truth go to standard
# error.
#
# With --window, a third run: the window under Xvfb in batch mode (-v),
# watched by bench/window_first_line_probe from the program's build folder
# (configure with -DDOVI_BUILD_BENCH=ON), which gives when the window's
# first report line showed, against the run's time.
#
#   bench/validate_all_limit.sh [--window] PROGRAM JOBS [OPTION...]
#
# Options go to every process (e.g. --candidate=...). To hold the runs to
# some processors, start the script under taskset: taskset -c 0,1 ... 2.
# Nothing else should run on the machine meanwhile.
set -eu
window=no
[ "${1:-}" = --window ] && { window=yes; shift; }
[ $# -ge 2 ] || { sed -n '2,33p' "$0" >&2; exit 2; }
program=$(readlink -f "$1"); jobs=$2; shift 2
here=$(dirname "$(readlink -f "$0")")
probe=$(dirname "$program")/../bench/window_first_line_probe
[ $window = no ] || [ -x "$probe" ] || { echo "missing $probe: build with -DDOVI_BUILD_BENCH=ON" >&2; exit 2; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
load() { cut -d' ' -f1-3 /proc/loadavg; }

echo "entry times, $jobs at a time, from $(date -u +%T), load $(load)" >&2
"$here/entry_validation_times.sh" "$program" "$jobs" "$@" > "$folder/entries"

echo "Validate All --jobs=$jobs from $(date -u +%T), load $(load)" >&2
mkdir "$folder/run"
# The children's processor time so far, in seconds, from the shell's own
# account (a command substitution's subshell would have its own).
children_seconds() { awk 'NR == 2 { split($0, t, /[ms ]+/); print t[1] * 60 + t[2] + t[3] * 60 + t[4] }' "$1"; }
times > "$folder/before"
start=$EPOCHREALTIME
(cd "$folder/run" && exec "$program" --console "$@" "--jobs=$jobs" --validate-all) \
  2> >(while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done > "$folder/progress") > /dev/null &
pid=$!
# Every 50 ms each thread's time on a processor and waiting for one
# (/proc/.../schedstat, in ns) and its start (clock ticks since boot), the last
# reading of each thread kept: a worker's life less both is the time it had
# nothing to do.
# No process is started meanwhile, so that the sampling takes little of the
# processors it shares with the run; a read of a pipe that stays empty waits.
exec 9<> <(:)
while read -r stat 2> /dev/null < "/proc/$pid/stat" && [[ ${stat##*) } != Z* ]]; do
  for task in /proc/"$pid"/task/*; do
    { read -r ran waited _ < "$task/schedstat" && read -r stat < "$task/stat"; } 2> /dev/null || continue
    # Field 22, the start, counted after the command name's closing parenthesis.
    set -- ${stat##*) }
    printf '%s %s %s %s %s\n' "${task##*/}" "$ran" "$waited" "${20}" "$EPOCHREALTIME"
  done >> "$folder/threads"
  read -r -t 0.05 -u 9 || true
done
end=$EPOCHREALTIME
exec 9<&-
wait "$pid" || true
# The stamped lines' writer ends when the program's end closes its pipe.
sleep 0.5
times > "$folder/after"
run=$(awk -v start="$start" -v end="$end" -v used="$(children_seconds "$folder/after")" \
  -v before="$(children_seconds "$folder/before")" \
  'BEGIN { printf "%.3f %.3f 0", end - start, used - before }')
echo "done at $(date -u +%T), load $(load)" >&2

if [ $window = yes ]; then
  echo "Validate All in the window from $(date -u +%T), load $(load)" >&2
  mkdir "$folder/window"
  # The report pane's place in the window.
  shown=$(cd "$folder/window" && xvfb-run -a -s "-screen 0 1280x1024x24 -br" \
    "$probe" 304 56 393 481 "$program" "$@" "--jobs=$jobs" -v 2> /dev/null || true)
  echo "done at $(date -u +%T), load $(load)" >&2
fi

awk -F '\t' -v jobs="$jobs" -v run="$run" '
  { wall += $3; cpu += $4; if ($3 > longest) { longest = $3; name = $2 } ++entries }
  END {
    split(run, part, " "); runWall = part[1]; runCpu = part[2] + part[3]
    printf "entries %d: wall sum %.2f s, longest %.2f s (%s); processor time sum %.2f s\n", entries, wall, longest, name, cpu
    printf "Validate All on %d workers: %.2f s, processor time %.2f s (%.3f times the entries'\'' sum)\n", jobs, runWall, runCpu, runCpu / cpu
    printf "limit: processor time sum %.2f s / %d = %.2f s; ratio %.3f\n", cpu, jobs, cpu / jobs, runWall / (cpu / jobs)
    older = longest > wall / jobs ? longest : wall / jobs
    printf "older limit max(longest %.2f s, wall sum / %d = %.2f s) = %.2f s; ratio %.3f\n", longest, jobs, wall / jobs, older, runWall / older
  }' "$folder/entries"

# The workers' shares of their lives: on a processor, waiting for one, and
# idle; and what the run would have taken without the waits (its time less
# the workers' mean wait), against the limit.
read -r up _ < /proc/uptime; now=$EPOCHREALTIME
awk -v pid="$pid" -v jobs="$jobs" -v ticks="$(getconf CLK_TCK)" -v booted="$(awk -v now="$now" -v up="$up" 'BEGIN { printf "%.3f", now - up }')" \
    -v cpu="$(awk -F '\t' '{ cpu += $4 } END { print cpu }' "$folder/entries")" -v run="$run" '
  $1 != pid { ran[$1] = $2 / 1e9; waited[$1] = $3 / 1e9; begun[$1] = $4 / ticks + booted; last[$1] = $5 }
  END {
    for (t in ran) { life = last[t] - begun[t]; if (life < 1) continue
      ++workers; lives += life; on += ran[t]; queued += waited[t] }
    if (workers == 0) exit
    split(run, part, " ")
    printf "workers (%d threads): on a processor %.1f%%, waiting for one %.1f%%, idle %.1f%% of their lives\n", workers, 100 * on / lives, 100 * queued / lives, 100 * (lives - on - queued) / lives
    printf "without the waits: %.2f s - %.2f s = %.2f s; ratio %.3f\n", part[1], queued / workers, part[1] - queued / workers, (part[1] - queued / workers) / (cpu / jobs)
    # The walk alone: the workers lived from its first slice to its end; the rest of the run is start-up and the file.
    span = (lives - queued) / workers
    printf "the walk alone (the workers'\'' mean life %.2f s less their mean wait): %.2f s; ratio %.3f\n", lives / workers, span, span / (cpu / jobs)
  }' "$folder/threads"

awk -v start="$start" -v end="$end" '
  # The seconds a time-left text stands for, and the range that rounds to it.
  function seconds(text,    n, unit) {
    n = text; sub(/ .*/, "", n); unit = text; sub(/^[0-9]+ /, "", unit)
    scale = unit == "s" ? 1 : unit == "min" ? 60 : 3600
    low = (n - 0.5) * scale; high = (n + 0.5) * scale
    if (low < 0) low = 0
    return n * scale
  }
  function relative(value, truth) { return (value > truth ? value - truth : truth - value) / truth }
  /entry [0-9]+\/[0-9]+/ {
    t = $1 - start; match($0, /entry [0-9]+\//); place = substr($0, RSTART + 6, RLENGTH - 7) + 0
    gap = t - last; if (gap > widest) { widest = gap; widestAt = place } last = t; ++lines
    if (place >= 10 && match($0, /about [0-9]+ (s|min|h) left/)) {
      shown = seconds(substr($0, RSTART + 6, RLENGTH - 11)); truth = end - $1
      error = relative(shown, truth)
      rounded = truth < low ? relative(low, truth) : truth > high ? relative(high, truth) : 0
      if (error > worst) { worst = error; worstAt = place; worstText = shown " s against " sprintf("%.1f", truth) " s" }
      if (rounded > worstRounded) worstRounded = rounded
      errors[++estimates] = error
    }
    # Every entry line for the record, on standard error.
    printf "  entry %2d at %6.2f s: %s\n", place, t, match($0, /about [0-9]+ (s|min|h) left/) ? substr($0, RSTART, RLENGTH) " (" sprintf("%.1f", end - $1) " s left)" : "-" > "/dev/stderr"
  }
  END {
    total = end - start
    if (total - last > widest) { widest = total - last; widestAt = "the end" }
    printf "console: %d entry lines in %.2f s; longest wait for a line %.2f s (%.1f%% of the run), before entry %s\n", lines, total, widest, 100 * widest / total, widestAt
    for (i = 2; i <= estimates; ++i) for (j = i; j > 1 && errors[j - 1] > errors[j]; --j) { e = errors[j]; errors[j] = errors[j - 1]; errors[j - 1] = e }
    if (estimates > 0)
      printf "time left from entry 10 on (%d lines): median error %.1f%%, worst %.1f%% (entry %d: %s); allowing for the rounding, worst %.1f%%\n", estimates, 100 * errors[int((estimates + 1) / 2)], 100 * worst, worstAt, worstText, 100 * worstRounded
  }' "$folder/progress"

if [ $window = yes ]; then
  read -r mapped first ended <<< "${shown:-"-1 -1 -1"}"
  if [ "$first" -ge 0 ]; then
    awk -v mapped="$mapped" -v first="$first" -v ended="$ended" 'BEGIN {
      printf "window: mapped after %.2f s, first report line after %.2f s, program ended after %.2f s: first line at %.1f%% of the run\n", mapped / 1e6, first / 1e6, ended / 1e6, 100 * first / ended }'
  else
    echo "window: no report line was seen (probe: ${shown:-nothing})"
  fi
fi
