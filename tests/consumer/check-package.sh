#!/bin/sh
# Builds the Debian packages from the build tree and checks them: lintian
# without an error or a warning, the split (a library user gets no Qt), the
# declared dependencies, the file lists, and then the packages installed in
# a fresh Debian 12 root made by mmdebstrap, where a C consumer is built
# against libstricomp-dev alone and the program runs; without mmdebstrap,
# root rights or a mirror, they are unpacked into a folder instead.
#   tests/consumer/check-package.sh <build tree> <routine count>
set -eu
build=$(cd "$1" && pwd)
count=$2
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "$*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$folder" > "$folder/cpack.log" 2>&1 || { cat "$folder/cpack.log"; exit 1; }
version=$(dpkg-deb -f "$folder"/libstricomp1_*.deb Version)
program="$folder/dovizuravu_${version}_amd64.deb"
library="$folder/libstricomp1_${version}_amd64.deb"
development="$folder/libstricomp-dev_${version}_amd64.deb"
for package in "$program" "$library" "$development" \
  "$folder/dovizuravu-dbgsym_${version}_amd64.ddeb" "$folder/libstricomp1-dbgsym_${version}_amd64.ddeb"; do
  [ -f "$package" ] || fail "cpack made no $(basename "$package")"
done

# lintian: nothing above the informational tags (the hardening ones).
lintian --no-cfg --display-info --fail-on error,warning "$folder"/*.deb "$folder"/*.ddeb > "$folder/lintian.log" 2>&1 ||
  { cat "$folder/lintian.log"; fail "lintian found errors or warnings"; }
! grep -q '^[EW]:' "$folder/lintian.log" || { cat "$folder/lintian.log"; fail "lintian found errors or warnings"; }

# Dependencies: the program needs Qt, the library only the C and C++ runtimes,
# the development files this very library; the library's shlibs and symbols
# ask for this version or a later one, never exactly this one.
depends=$(dpkg-deb -f "$program" Depends)
for needed in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6charts6 libqt6svg6; do
  echo "$depends" | grep -q "\\b$needed\\b" || fail "dovizuravu's Depends lacks $needed: $depends"
done
library_depends=$(dpkg-deb -f "$library" Depends)
echo "$library_depends" | grep -q libstdc++6 || fail "libstricomp1's Depends lacks libstdc++6: $library_depends"
! echo "$library_depends" | grep -qi qt || fail "libstricomp1 depends on Qt: $library_depends"
dpkg-deb -f "$development" Depends | grep -q "libstricomp1 (= $version)" || fail "libstricomp-dev does not need this libstricomp1"
dpkg-deb --ctrl-tarfile "$library" | tar -xO ./shlibs > "$folder/shlibs"
[ "$(cat "$folder/shlibs")" = "libstricomp 1 libstricomp1 (>= $version)" ] || fail "shlibs: $(cat "$folder/shlibs")"
dpkg-deb --ctrl-tarfile "$library" | tar -xO ./symbols > "$folder/symbols"
[ "$(grep -c "@Base $version\$" "$folder/symbols")" -eq 7 ] || fail "symbols: $(cat "$folder/symbols")"
dpkg-deb --ctrl-tarfile "$library" | tar -xO ./triggers | grep -qx 'activate-noawait ldconfig' || fail "no ldconfig trigger"

# Which package holds which file.
contains() {
  package=$1
  shift
  dpkg-deb -c "$package" | awk '{ print $6 }' > "$folder/files"
  for file; do
    grep -qx "$file" "$folder/files" || fail "$(basename "$package") lacks $file"
  done
}
multiarch=./usr/lib/x86_64-linux-gnu
contains "$program" ./usr/bin/DovIZuraVU ./usr/lib/dovizuravu/DovIZuraVU-charts.so \
  ./usr/lib/dovizuravu/libDovIZuraVU-platform.so ./usr/include/StrICompCandidate.h \
  ./usr/share/man/man1/DovIZuraVU.1.gz ./usr/share/bash-completion/completions/DovIZuraVU \
  ./usr/share/doc/dovizuravu/examples/StrICompExample.c ./usr/share/doc/dovizuravu/copyright \
  ./usr/share/doc/dovizuravu/changelog.gz
! grep -q 'stricomp' "$folder/files" || fail "dovizuravu holds a file of the library's"
contains "$library" $multiarch/libstricomp.so.1 ./usr/share/doc/libstricomp1/copyright
[ "$(dpkg-deb -c "$library" | grep -c '^-')" -eq 3 ] || fail "libstricomp1 holds more than the library and its documents"
contains "$development" $multiarch/libstricomp.so $multiarch/libstricomp.a ./usr/include/stricomp.h \
  $multiarch/pkgconfig/stricomp.pc $multiarch/cmake/StrIComp/StrICompConfig.cmake ./usr/share/man/man3/stricomp.3.gz \
  ./usr/share/doc/libstricomp-dev/copyright

# The consumer and the program, in a fresh root or an unpacked folder.
root="$folder/root"
if [ "$(id -u)" -eq 0 ] && command -v mmdebstrap > /dev/null &&
  mmdebstrap --variant=minbase --skip=cleanup/apt/lists --include=gcc,libc6-dev,pkg-config bookworm "$root" > "$folder/mmdebstrap.log" 2>&1; then
  cp "$program" "$library" "$development" "$here/consumer.c" "$root/tmp/"
  in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root sh -c "$1"; }
  in_root "cd /tmp && apt-get install -y ./$(basename "$library") ./$(basename "$development")" > "$folder/apt.log" 2>&1 ||
    { cat "$folder/apt.log"; fail "libstricomp-dev does not install"; }
  ! in_root "dpkg-query -W -f='\${Package}\n' | grep -i qt" || fail "libstricomp-dev pulled in Qt"
  in_root "cd /tmp && cc -Wall -Werror consumer.c \$(pkg-config --cflags --libs stricomp) -o shared &&
           cc -Wall -Werror consumer.c -Wl,-Bstatic -lstricomp -Wl,-Bdynamic -lstdc++ -lpthread -o static &&
           ./shared > shared.out && ./static > static.out && ldd ./shared | grep -q "x86_64-linux-gnu/libstricomp.so.1 " &&
           ! ldd ./static | grep -q libstricomp" || fail "the consumer does not build or run against libstricomp-dev"
  for kind in shared static; do
    [ "$(grep -c '^[0-9]' "$root/tmp/$kind.out")" -eq "$count" ] || { cat "$root/tmp/$kind.out"; fail "$kind consumer"; }
  done
  in_root "cd /tmp && apt-get install -y ./$(basename "$program")" > "$folder/apt.log" 2>&1 ||
    { cat "$folder/apt.log"; fail "dovizuravu does not install"; }
  # No /proc is mounted in the root: the version comes from the build.
  [ "$(in_root 'DovIZuraVU --version')" = "DovIZuraVU $version" ] || fail "DovIZuraVU --version in the root"
  [ "$(in_root 'DovIZuraVU --list' | wc -l)" -eq 56 ] || fail "DovIZuraVU --list in the root"
  in_root "apt-get remove -y libstricomp-dev libstricomp1" > "$folder/apt.log" 2>&1 || { cat "$folder/apt.log"; fail "removing"; }
  [ ! -e "$root/usr/lib/x86_64-linux-gnu/libstricomp.so.1" ] || fail "libstricomp1 left its library behind"
  where="a fresh root"
else
  echo "no fresh root (mmdebstrap, root rights or a mirror missing): the packages are unpacked instead"
  for package in "$program" "$library" "$development"; do
    dpkg-deb -x "$package" "$root"
  done
  PKG_CONFIG_SYSROOT_DIR="$root" PKG_CONFIG_LIBDIR="$root/usr/lib/x86_64-linux-gnu/pkgconfig" \
    sh -c 'cc -Wall -Werror "$1" $(pkg-config --cflags --libs stricomp) -Wl,-rpath,"$2" -o "$3"' \
    sh "$here/consumer.c" "$root/usr/lib/x86_64-linux-gnu" "$folder/shared"
  [ "$("$folder/shared" | grep -c '^[0-9]')" -eq "$count" ] || fail "the consumer against the unpacked libstricomp-dev"
  export LD_LIBRARY_PATH="$root/usr/lib/dovizuravu"
  [ "$("$root/usr/bin/DovIZuraVU" --version)" = "DovIZuraVU $version" ] || fail "the unpacked DovIZuraVU --version"
  [ "$("$root/usr/bin/DovIZuraVU" --list | wc -l)" -eq 56 ] || fail "the unpacked DovIZuraVU --list"
  unset LD_LIBRARY_PATH
  where="an unpacked folder"
fi
# The program as unpacked: a benchmark with its chart. The package's program
# looks for its libraries where the package puts them, /usr/lib/dovizuravu.
mkdir "$folder/unpacked"
dpkg-deb -x "$program" "$folder/unpacked"
cd "$folder"
LD_LIBRARY_PATH="$folder/unpacked/usr/lib/dovizuravu" "$folder/unpacked/usr/bin/DovIZuraVU" --select=0 --benchmark --chart="$folder/chart.svg" > "$folder/benchmark.out" 2>&1 ||
  { cat "$folder/benchmark.out"; exit 1; }
grep -q '^StrIComp_RTL	' "$folder/benchmark.out"
grep -q '<svg' "$folder/chart.svg"
echo "packages: $(cd "$folder" && ls ./*.deb ./*.ddeb | tr '\n' ' '); lintian: $(grep -c '^I:' "$folder/lintian.log") informational tags; installed in $where"
