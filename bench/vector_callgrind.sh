#!/bin/sh
# Instructions per call of strcasecmp, the dispatched stricomp and the
# vector routines on each pool of bench/VectorPools.h: callgrind's total
# for CALLS calls less its total for none, divided by CALLS.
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
for workload in names sentences pages; do
  for routine in strcasecmp stricomp SSE2 AVX2; do
    with=$(total "$workload" "$routine" "$calls")
    without=$(total "$workload" "$routine" 0)
    echo "$workload $routine $(( (with - without) / calls ))"
  done
done
