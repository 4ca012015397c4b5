#!/bin/sh
# Installs the Debian 12 packages that building, running and testing need,
# when any of them is missing. Run as root (or with sudo available).
# With --test it also installs what only the tests use: Chromium, which
# renders the published results pages; man, which renders the manual pages;
# file, lintian and mmdebstrap, which make, check and install the Debian packages.
set -eu
# qt6-charts-dev needs libqt6opengl6-dev for its CMake files; libbenchmark-tools
# brings the JSON comparison script, whose U-test needs python3-scipy.
# fontconfig is content with Liberation, but the charts' labels are laid out
# for DejaVu's faces: with Liberation alone a long report's labels are cut
# short. cpack's Debian packages ask `file` what each installed file is.
packages="build-essential cmake g++ git qt6-base-dev libgl-dev libxcb1-dev qt6-charts-dev libqt6opengl6-dev \
qt6-svg-dev nlohmann-json3-dev googletest libgtest-dev libgmock-dev libbenchmark-dev libbenchmark-tools python3-scipy \
libfontconfig-dev xvfb xauth poppler-utils fonts-liberation fonts-dejavu-core file libsqlite3-dev sqlite3 dpkg-dev pkg-config"
if [ "${1:-}" = "--test" ]; then
  packages="$packages chromium man-db file lintian mmdebstrap"
fi
missing=""
for package in $packages; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  apt_get="apt-get"
else
  apt_get="sudo apt-get"
fi
$apt_get update
DEBIAN_FRONTEND=noninteractive $apt_get install -y --no-install-recommends $missing
