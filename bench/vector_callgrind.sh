#!/bin/sh
# Instructions per call of strcasecmp, the dispatched stricomp and the
# vector routines on each pool of bench/VectorPools.h: callgrind's total
# for CALLS calls less its total for none, divided by CALLS, less the same
# for a routine that reads nothing (the driver's own loop).
#   bench/vector_callgrind.sh <build tree> [CALLS]
set -eu
program=$1/bench/vector_calls
calls=${2:-20000}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
total() {
  valgrind --tool=callgrind --callgrind-out-file="$folder/out" "$program" "$1" "$2" "$3" > /dev/null 2>&1
  awk '/^summary:/ { print $2 }' "$folder/out"
}
per_call() {
  with=$(total "$1" "$2" "$calls")
  without=$(total "$1" "$2" 0)
  echo $(( (with - without) / calls ))
}
for workload in names sentences pages; do
  driver=$(per_call "$workload" nothing)
  for routine in strcasecmp stricomp SSE2 AVX2; do
    echo "$workload $routine $(( $(per_call "$workload" "$routine") - driver ))"
  done
done
