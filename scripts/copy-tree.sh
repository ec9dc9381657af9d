#!/usr/bin/env bash
# Copies the source tree as it is now into DIR: what git knows of and the new files it does not
# ignore (so no build folders); outside a git checkout, everything but build*/, out/ and obj-*/.
# Used by scripts/package.sh and scripts/trixie.sh.
# Usage: scripts/copy-tree.sh DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:?usage: scripts/copy-tree.sh DIR}"
mkdir -p "$target"
if git -C "$here" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  (cd "$here" && git ls-files -z --cached --others --exclude-standard \
     | xargs -0 -I{} sh -c 'test -e "{}" && printf "%s\0" "{}"' \
     | tar --null -T - -cf -) | tar -xf - -C "$target"
else
  tar -C "$here" --exclude='./build*' --exclude='./out' --exclude='./obj-*' -cf - . | tar -xf - -C "$target"
fi
