#!/usr/bin/env bash
# Prints the Debian packages of a list (default scripts/packages.txt) that this machine's release
# needs, one a line. A line is a package name, optionally followed by the releases
# (VERSION_CODENAME of /etc/os-release) it is for: a package that is real on one release may be
# only virtual on another, and dpkg never reports a virtual package installed, so the installer
# would install it again on every run.
#
#     scripts/list-packages.sh [PACKAGES_FILE]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
file="${1:-$here/packages.txt}"
release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
[[ -n "$release" ]] || { echo "list-packages: no VERSION_CODENAME in /etc/os-release" >&2; exit 2; }
awk -v release="$release" '
  /^[[:space:]]*(#|$)/ { next }
  NF == 1 { print $1; next }
  { for (i = 2; i <= NF; i++) if ($i == release) { print $1; next } }
' "$file"
