#!/usr/bin/env bash
# Fails when the build used a CMake package that scripts/packages.txt does not bring in.
#
#     scripts/check-packages.sh [BUILD_DIR] [PACKAGES_FILE]
#
# A package installed by hand, or pulled in only as a recommendation, makes the build work on
# this machine and fail on a fresh one. So: every CMake package folder the configure step used
# (the *_DIR entries of CMakeCache.txt), every file under it, the Debian package owning each
# file (dpkg -S), and each owner must be in the list or among its dependencies, following
# Depends and Pre-Depends only (apt-get install --no-install-recommends installs no more).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build_dir="${1:-$here/../build}"
packages_file="${2:-$here/packages.txt}"
cache="$build_dir/CMakeCache.txt"
[[ -f "$cache" ]] || { echo "check-packages: no $cache; configure first" >&2; exit 2; }

# Folders found by find_package: <Name>_DIR:PATH=/abs/dir (include folders are not packages).
mapfile -t dirs < <(sed -n 's/^[A-Za-z0-9_]*_DIR:PATH=\(\/.*\)$/\1/p' "$cache" \
  | grep -v -e '-NOTFOUND$' | sort -u)
files=()
for dir in "${dirs[@]}"; do
  case "$dir" in "$build_dir"* | "$(cd "$here/.." && pwd)"*) continue ;; esac
  # Only package folders: those holding a <Name>Config.cmake or <name>-config.cmake.
  compgen -G "$dir/*[Cc]onfig.cmake" > /dev/null || continue
  while IFS= read -r -d '' f; do files+=("$(realpath "$f")"); done < <(find "$dir" -type f -print0)
done
((${#files[@]})) || { echo "check-packages: no CMake package files found in $cache" >&2; exit 2; }

# Owners, asked for all files at once; a file no package owns is named too, since no fresh
# machine has it.
declare -A owners=() owned=()
while IFS= read -r line; do
  path="${line#*: }"
  owned["$path"]=1
  for pkg in $(echo "${line%%: /*}" | tr ',' ' '); do owners["${pkg%%:*}"]=1; done
done < <(printf '%s\0' "${files[@]}" | xargs -0 dpkg -S 2>/dev/null || true)
unowned=()
for f in "${files[@]}"; do
  [[ -n "${owned[$f]:-}" ]] || unowned+=("$f")
done

listed_list="$("$here/list-packages.sh" "$packages_file")"
mapfile -t listed <<< "$listed_list"
# The closure of the list through hard dependencies. apt-cache prints every package it reaches
# at the start of a line; virtual packages appear in <...> and are satisfied by real ones it
# also reaches.
declare -A brought=()
while read -r pkg; do
  brought["${pkg%%:*}"]=1
done < <(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances "${listed[@]}" | grep -v -e '^ ' -e '^<')

missing=()
for pkg in "${!owners[@]}"; do
  [[ -n "${brought[$pkg]:-}" ]] || missing+=("$pkg")
done

status=0
for f in "${unowned[@]}"; do
  echo "check-packages: $f belongs to no Debian package" >&2
  status=1
done
if ((${#missing[@]})); then
  for pkg in $(printf '%s\n' "${missing[@]}" | sort); do
    echo "check-packages: the build uses $pkg, which $(basename "$packages_file") does not bring in" >&2
  done
  status=1
fi
((status)) || echo "check-packages: all ${#owners[@]} packages behind the build's CMake files come from $(basename "$packages_file")"
exit $status
