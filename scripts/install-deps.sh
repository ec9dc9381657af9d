#!/usr/bin/env bash
# Installs whichever of the project's Debian packages are missing (scripts/packages.txt), or of
# another list of the same form given as the argument; those of this machine's Debian release
# (scripts/list-packages.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

missing=()
wanted_list="$("$here/list-packages.sh" "${1:-$here/packages.txt}")"
mapfile -t wanted <<< "$wanted_list"
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
