#!/usr/bin/env bash
# Checks the shared libraries' ABI against the baseline in abi/<release>/ (libabigail), the
# baseline taken on this machine's Debian release (VERSION_CODENAME: bookworm, trixie): another
# compiler and Qt instantiate templates and name symbols differently without any change to the
# API, so each release holds its own. Fails on any change
# a program built against the baseline would notice (a symbol gone, a type, size, layout or
# virtual table changed), unless the library's SOVERSION changed with it. Symbols added are
# compatible and pass.
#
#     scripts/abi-check.sh [--update] [BUILD_DIR]
#
# BUILD_DIR: a build of the libraries made to be installed (LEDCONTROL_AUTOTEST_EXPORTS=OFF) with
# debug information, such as the Debian package build that scripts/package.sh leaves in
# OUTDIR/work/ledcontrol-<version>/obj-<triplet>. Without it, one is configured and built in
# build-abi/ (RelWithDebInfo, libraries only). --update writes the baseline from that build
# instead of checking: run it after a release, or after an intended SOVERSION change, on each
# release, and commit abi/<release>/ (the release's baseline is taken from the released source).
#
# The baselines are abidw's XML, gzipped (a tenth of the size; nobody reads them by eye).
# What keeps the baseline the same from machine to machine: only what the installed headers
# declare (--headers-dir, private types dropped; that filter needs the locations, kept as file
# names alone, no paths), type ids made from the types themselves, and a build without the
# internals the tests reach.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
update=0
if [[ "${1:-}" == "--update" ]]; then update=1; shift; fi
build="${1:-$root/build-abi}"
libraries=(ledcontrolcore ledcontrol ledcontrolquick)
release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
[[ -n "$release" ]] || { echo "abi-check: no VERSION_CODENAME in /etc/os-release" >&2; exit 2; }
abi="$root/abi/$release"
if ((!update)) && [[ ! -d "$abi" ]]; then
  echo "abi-check: no baseline for Debian $release (abi/$release/); take one from the released" \
       "source with scripts/abi-check.sh --update on $release" >&2
  exit 2
fi

if [[ $# -eq 0 ]]; then
  launcher=()
  if command -v ccache > /dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DLEDCONTROL_AUTOTEST_EXPORTS=OFF -DLEDCONTROL_BUILD_TESTS=OFF -DLEDCONTROL_BUILD_BENCH=OFF \
    -DLEDCONTROL_BUILD_DEMOS=OFF -DLEDCONTROL_BUILD_TOOLS=OFF -DLEDCONTROL_BUILD_DOCS=OFF \
    -DLEDCONTROL_BUILD_PYTHON=OFF -DLEDCONTROL_BUILD_DESIGNER_PLUGIN=OFF \
    -DLEDCONTROL_BUILD_QUICK=ON -DLEDCONTROL_INSTALL=ON > /dev/null
  cmake --build "$build" -j2 --target "${libraries[@]}"
fi
cache="$build/CMakeCache.txt"
[[ -f "$cache" ]] || { echo "abi-check: $build is no CMake build" >&2; exit 2; }
if grep -q '^LEDCONTROL_AUTOTEST_EXPORTS:BOOL=ON' "$cache"; then
  echo "abi-check: $build exports the tests' internals; use a build made to be installed" >&2
  exit 2
fi

# The installed headers, which say what is API.
headers="$(mktemp -d)"
trap 'rm -rf "$headers"' EXIT
cmake --install "$build" --prefix "$headers" --component Development > /dev/null
header_dir="$(find "$headers" -type d -path '*/include/ledcontrol' | head -1)"
[[ -n "$header_dir" ]] || { echo "abi-check: no headers installed from $build" >&2; exit 2; }
abidw_options=(--headers-dir "$header_dir" --drop-private-types --no-corpus-path
               --no-comp-dir-path --short-locs --type-id-style hash)

status=0
for library in "${libraries[@]}"; do
  binary="$(find "$build" -name "lib$library.so.*.*" -type f | head -1)"
  [[ -n "$binary" ]] || { echo "abi-check: lib$library not built in $build" >&2; exit 2; }
  soname="$(objdump -p "$binary" | awk '$1 == "SONAME" {print $2}')"
  baseline="$abi/$soname.abi.gz"
  if ((update)); then
    mkdir -p "$abi"
    rm -f "$abi/lib$library.so."*.abi.gz
    abidw "${abidw_options[@]}" --out-file "$headers/$soname.abi" "$binary"
    gzip -9 -n -c "$headers/$soname.abi" > "$baseline"
    echo "abi-check: wrote abi/$release/$soname.abi.gz"
    continue
  fi
  if [[ ! -f "$baseline" ]]; then
    old="$(ls "$abi/lib$library.so."*.abi.gz 2> /dev/null | head -1 || true)"
    if [[ -n "$old" ]]; then
      # A new SOVERSION: programs built against the old one keep it, so anything may change.
      echo "abi-check: $soname is a new SOVERSION (baseline: $(basename "$old" .abi.gz)); run scripts/abi-check.sh --update"
    else
      echo "abi-check: no baseline abi/$release/$soname.abi.gz; run scripts/abi-check.sh --update" >&2
      status=1
    fi
    continue
  fi
  # Symbols added are compatible; anything else abidiff reports (4: a change, 8: an incompatible
  # one) breaks programs built against the baseline. Harmless changes are filtered by abidiff.
  gzip -d -c "$baseline" > "$headers/$soname.abi"
  rc=0
  report="$(abidiff --no-added-syms --headers-dir2 "$header_dir" --drop-private-types \
            --suppressions "$root/abi/internal.suppr" \
            "$headers/$soname.abi" "$binary")" || rc=$?
  if ((rc & 3)); then
    echo "abi-check: abidiff failed on $soname (exit $rc):" >&2
    echo "$report" >&2
    status=1
  elif ((rc & 12)); then
    echo "abi-check: $soname: INCOMPATIBLE with abi/$release/$soname.abi.gz (abidiff exit $rc). Keep the ABI, or" \
         "raise SOVERSION (the project's major version) and run scripts/abi-check.sh --update:" >&2
    echo "$report" >&2
    status=1
  else
    echo "abi-check: $soname: compatible with abi/$release/$soname.abi.gz"
  fi
done
exit $status
