#!/bin/sh
# Builds the Release tree (warnings are errors) and runs every test; builds
# the toolkit-free code with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs its tests there too. The few full-field runs take minutes each:
# they run in the foreground, showing the program's progress as it comes,
# while the sanitizer tree builds and tests in the background (its log is
# printed when they are done).
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The README's build command configures the same tree the same way, so a tree
# it built is reused as it is; one built without its tests gets them here.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DDOVI_WERROR=ON -DDOVI_BUILD_TESTS=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" -LE slow

{
  # -O1 with line tables keeps the sanitizers' reports readable and compiles in half the time.
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DDOVI_SANITIZE=ON -DDOVI_WITH_QT=OFF -DDOVI_WERROR=ON &&
  cmake --build build-asan -j"$jobs" &&
  ASAN_OPTIONS="allow_user_segv_handler=1:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-asan -L core --output-on-failure -j"$jobs"
} > build/sanitizer-tests.log 2>&1 &
sanitizer_tests=$!

# -V passes each test's output on as it comes: the console's progress lines.
slow=0
ctest --test-dir build --output-on-failure -V -j"$jobs" -L slow || slow=$?

sanitized=0
wait "$sanitizer_tests" || sanitized=$?
cat build/sanitizer-tests.log
[ "$sanitized" -eq 0 ] && [ "$slow" -eq 0 ]
