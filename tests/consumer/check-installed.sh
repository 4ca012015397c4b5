#!/bin/sh
# Installs the build tree into a temporary prefix and builds and runs the
# consumer project against it, found by find_package and by pkg-config;
# then Python's ctypes loads the installed library.
#   tests/consumer/check-installed.sh <build tree> <routine count>
set -eu
build=$1
count=$2
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cmake --install "$build" --prefix "$folder/prefix" > /dev/null
for way in find_package pkg-config; do
  cmake -S "$here" -B "$folder/$way" -DCMAKE_PREFIX_PATH="$folder/prefix" -DSTRICOMP_FOUND_BY=$way > /dev/null
  cmake --build "$folder/$way" > /dev/null
  "$folder/$way/consumer_c" > "$folder/$way.out"
  [ "$(grep -c '^[0-9]' "$folder/$way.out")" -eq "$count" ] || { cat "$folder/$way.out"; exit 1; }
  grep -q '^0	StrIComp_RTL	StrIComp_RTL$' "$folder/$way.out"
  "$folder/$way/consumer_cpp"
  STRICOMP_IMPLEMENTATION=StrIComp_TAW_Pas_19_c "$folder/$way/consumer_c" | grep -q '^active	StrIComp_TAW_Pas_19_a	3	'
  STRICOMP_IMPLEMENTATION=StrIComp_TAW_Pas_19_c "$folder/$way/consumer_cpp" | grep -q 'by StrIComp_TAW_Pas_19_a$'
  STRICOMP_IMPLEMENTATION=Nothing "$folder/$way/consumer_c" | grep -q '^active	.*	[45]	STRICOMP_IMPLEMENTATION=Nothing names no routine'
  echo "$way: built, ran, forced and ignored"
done
library=$(find "$folder/prefix/lib" -name libstricomp.so.1)
python3 "$here/ctypes_check.py" "$library"
