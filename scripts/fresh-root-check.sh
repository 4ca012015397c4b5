#!/bin/sh
# Proves the README's two opening commands on a machine that has nothing yet:
# makes a minimal Debian 12 root, copies the committed tree into it and runs
# the two commands there exactly as the README prints them, one after the
# other, as root in the project folder. Prints how long each took, how many
# packages the root had before and after, and ends with the first failing
# command's status (0 when both passed).
#
#   scripts/fresh-root-check.sh [FOLDER]
#
# FOLDER (default: a new folder under /tmp) receives the root; it is removed
# at the end unless KEEP_ROOT=1. CPUS=LIST (for example 0-7) runs the two
# commands under `taskset -c LIST`, so the machine looks that size to them.
# Needs root and mmdebstrap; the root downloads its packages like any machine.
set -eu
cd "$(dirname "$0")/.."

[ "$(id -u)" -eq 0 ] || { echo "fresh-root-check: run as root" >&2; exit 1; }
command -v mmdebstrap >/dev/null || { echo "fresh-root-check: mmdebstrap is missing (apt-get install mmdebstrap)" >&2; exit 1; }

# The README's commands: the only line of each of its first two sh blocks
# that is not a comment.
commands=$(awk '/^```sh$/ { inside = 1; blocks++; next }
                /^```/ { inside = 0; next }
                inside && blocks <= 2 && !/^#/ && NF { print }' README.md)
[ "$(printf '%s\n' "$commands" | wc -l)" -eq 2 ] || { echo "fresh-root-check: README.md does not open with two commands" >&2; exit 1; }
setup=$(printf '%s\n' "$commands" | sed -n 1p)
tests=$(printf '%s\n' "$commands" | sed -n 2p)

root=${1:-$(mktemp -d /tmp/fresh-root.XXXXXX)}
mounted=""
cleanup() {
  for point in $mounted; do umount "$point" || umount -l "$point" || true; done
  # Nothing of the host stays mounted inside, so the removal stays inside the root.
  if [ "${KEEP_ROOT:-0}" != 1 ] && ! findmnt -rn -o TARGET | grep -q "^$root/"; then
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start=$(date +%s)
mmdebstrap --variant=minbase bookworm "$root"
echo "fresh-root-check: root made in $(($(date +%s) - start)) s"

# mount_into POINT ARGUMENT...: mounted in this order, unmounted in the reverse one.
mount_into() {
  point=$1
  shift
  mount "$@" "$point"
  mounted="$point $mounted"
}
mount_into "$root/proc" -t proc proc
mount_into "$root/sys" -t sysfs sysfs
mount_into "$root/dev" --bind /dev
mount_into "$root/dev/shm" -t tmpfs -o mode=1777 tmpfs
cp /etc/resolv.conf "$root/etc/resolv.conf"

mkdir "$root/root/project"
git archive HEAD | tar -x -C "$root/root/project"

packages() { chroot "$root" dpkg-query -W -f='${Status}\n' | grep -c "install ok installed"; }
before=$(packages)
pin=""
[ -n "${CPUS:-}" ] && pin="taskset -c $CPUS"

status=0
for name in setup tests; do
  eval "command=\$$name"
  echo "fresh-root-check: $name command: $command"
  start=$(date +%s)
  # The commands see what a root login in the project folder sees, and nothing of this shell.
  $pin chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    sh -c "cd /root/project && $command" || status=$?
  seconds=$(($(date +%s) - start))
  echo "fresh-root-check: $name command: status $status after $((seconds / 60)) min $((seconds % 60)) s"
  [ "$status" -eq 0 ] || break
done
echo "fresh-root-check: packages installed: $before before, $(packages) after"
exit "$status"
