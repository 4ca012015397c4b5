#!/bin/sh
# Builds the Release tree (warnings are errors) and runs every test, then
# builds the toolkit-free code with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs its tests again there.
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DDOVI_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOVI_SANITIZE=ON -DDOVI_WITH_QT=OFF -DDOVI_WERROR=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS="allow_user_segv_handler=1:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build-asan -L core --output-on-failure -j"$jobs"
