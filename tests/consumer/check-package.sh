#!/bin/sh
# Builds the Debian package from the build tree and checks it without
# installing it: its declared dependencies, its file list, and the program
# and library unpacked into a throw-away root.
#   tests/consumer/check-package.sh <build tree>
set -eu
build=$(cd "$1" && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$folder" > "$folder/cpack.log" 2>&1 || { cat "$folder/cpack.log"; exit 1; }
package=$(ls "$folder"/*.deb)
depends=$(dpkg-deb -f "$package" Depends)
for needed in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6charts6 libqt6svg6; do
  echo "$depends" | grep -q "\\b$needed\\b" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
dpkg-deb -c "$package" | awk '{ print $6 }' > "$folder/files"
for file in ./usr/bin/DovIZuraVU ./usr/lib/DovIZuraVU/DovIZuraVU-charts.so ./usr/lib/libstricomp.so.1 \
  ./usr/lib/libstricomp.a ./usr/include/stricomp.h ./usr/include/StrICompCandidate.h \
  ./usr/lib/pkgconfig/stricomp.pc ./usr/lib/cmake/StrIComp/StrICompConfig.cmake \
  ./usr/share/man/man1/DovIZuraVU.1 ./usr/share/bash-completion/completions/DovIZuraVU \
  ./usr/share/doc/DovIZuraVU/examples/StrICompExample.c; do
  grep -qx "$file" "$folder/files" || { echo "the package lacks $file"; exit 1; }
done
! grep -q '^./usr/bin/.*\.so$' "$folder/files" || { echo "a module lies in bin/"; exit 1; }
root="$folder/root"
dpkg-deb -x "$package" "$root"
[ "$(objdump -p "$root/usr/lib/libstricomp.so.1" | awk '/SONAME/ { print $2 }')" = libstricomp.so.1 ]
cd "$folder"
[ "$("$root/usr/bin/DovIZuraVU" --list | wc -l)" -eq 56 ]
"$root/usr/bin/DovIZuraVU" --select=0 --benchmark --chart="$folder/chart.svg" > "$folder/benchmark.out" 2>&1 ||
  { cat "$folder/benchmark.out"; exit 1; }
grep -q '^StrIComp_RTL	' "$folder/benchmark.out"
grep -q '<svg' "$folder/chart.svg"
echo "package: $(basename "$package"), Depends: $depends"
