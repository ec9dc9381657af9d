#!/usr/bin/env bash
# The Debian 13 (trixie, Qt 6.8) stage, on a Debian machine of any release, as root: makes a
# trixie chroot with debootstrap from Debian's mirror (once; kept for the next run), copies this
# source tree into it, and there runs the README's test command (./test.sh), the package check,
# builds the Debian packages (lintian clean), tests them installed, and checks the ABI against
# trixie's baseline. Each stage prints its time ("stage trixie NAME: N s").
#
#     scripts/trixie.sh [CHROOT_DIR]        (default /srv/trixie)
#
# A plain chroot with /proc, /sys, /dev, /dev/pts and /dev/shm bound in; they are unmounted again
# however the run ends. dpkg runs under eatmydata (no fsync: a throw-away system), the build at
# nice 10 with two jobs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
root="${1:-/srv/trixie}"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
[[ $(id -u) -eq 0 ]] || { echo "trixie: run as root (debootstrap, chroot, mount)" >&2; exit 2; }
command -v debootstrap > /dev/null \
  || { echo "trixie: debootstrap is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }

stage_start=$SECONDS
stage_done() {
  echo "stage trixie $1: $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

if [[ ! -f "$root/etc/debian_version" ]]; then
  # A half-made chroot from an interrupted run is made again from the start.
  [[ -e "$root" ]] && { echo "trixie: $root is no finished chroot; remove it first" >&2; exit 2; }
  debootstrap --variant=minbase --include=eatmydata trixie "$root.partial" "$mirror"
  mv "$root.partial" "$root"
  stage_done "debootstrap"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No services start in the chroot (packages' postinst scripts may try).
printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" || true; done
}
trap cleanup EXIT
bind() {
  mkdir -p "$root$1"
  mountpoint -q "$root$1" || { mount --bind "$1" "$root$1"; mounted+=("$root$1"); }
}
for dir in /proc /sys /dev /dev/pts /dev/shm; do bind "$dir"; done

# The source tree as it is now (tracked and new files; build folders and out/ left out). The
# chroot's build/ stays from run to run, so a second run builds only what changed.
src=/root/ledcontrol
mkdir -p "$root$src"
find "$root$src" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
"$here/scripts/copy-tree.sh" "$root$src"

in_chroot() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    TERM=dumb CMAKE_BUILD_PARALLEL_LEVEL=2 /bin/bash -c "cd $src && $1"
}

# The packages first, under eatmydata; ./test.sh then finds nothing missing and goes on.
in_chroot "apt-get update -q && eatmydata scripts/install-deps.sh"
stage_done "install packages"
in_chroot "nice -n 10 ./test.sh"
stage_done "build and test"
in_chroot "scripts/check-packages.sh build"
stage_done "check packages"
# Outside the tree: without git in the chroot, the package build copies the whole tree.
in_chroot "PACKAGE_JOBS=2 nice -n 10 scripts/package.sh /root/packages"
stage_done "debian packages"
in_chroot "eatmydata tests/install/debian_packages.sh /root/packages"
stage_done "installed packages"
in_chroot "scripts/abi-check.sh /root/packages/work/ledcontrol-*/obj-*"
stage_done "abi check"
