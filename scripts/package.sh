#!/usr/bin/env bash
# Builds the Debian packages of the project from this source tree, with Debian's own tools
# (dpkg-buildpackage and debhelper, from debian/), checks them with lintian, and puts them in
# OUTDIR:
#
#     scripts/package.sh OUTDIR
#
# libledcontrolcore1, libledcontrol1, libledcontrolquick1 (the shared libraries), libledcontrol-dev
# (headers, CMake package), qml6-module-ledcontrol, python3-ledcontrol and
# ledcontrol-designer-plugin, version 1.0.0. The tree is copied (tracked and new files, as they
# are now; build folders left out) into OUTDIR/work and built there, so nothing is written into
# the source tree or beside it; OUTDIR/work/ledcontrol-<version>/obj-<triplet> keeps the build
# (unstripped, without the tests' exports), which scripts/abi-check.sh can read.
# Fails when lintian reports an error; its warnings are printed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[[ $# -eq 1 ]] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
mkdir -p "$1"
out="$(cd "$1" && pwd)"
version="$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)"
work="$out/work"
src="$work/ledcontrol-$version"

rm -rf "$work"
mkdir -p "$src"
rm -f "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo
"$here/scripts/copy-tree.sh" "$src"

start=$SECONDS
# -b: binary packages only (no source package to upload); two jobs on the project's machines.
(cd "$src" && DEB_BUILD_OPTIONS="parallel=${PACKAGE_JOBS:-2} nocheck noautodbgsym" \
   dpkg-buildpackage -b -us -uc --no-sign)
echo "package build: $((SECONDS - start)) s"
mv "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out"/

ls -1 "$out"/*.deb
# lintian: errors fail the build; warnings and the rest are printed for the release notes.
lintian --fail-on error --info --display-level '>=warning' --suppress-tags bad-distribution-in-changes-file \
  "$out"/ledcontrol_"${version}"_*.changes
echo "lintian: no errors"
