#!/usr/bin/env bash
# Makes docs/blink.gif: tools/blinkpanel's row of six LEDs, four of them blinking in step,
# saved every 100 ms under a virtual X server and put together as a looping animation.
#
#   docs/make-blink-gif.sh BUILD_DIR      # BUILD_DIR holds a built tools/blinkpanel
#
# Needs xvfb-run and ImageMagick 6 (convert).
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
blinkpanel="$1/tools/blinkpanel"
if [[ ! -x "$blinkpanel" ]]; then
  echo "$0: no blinkpanel in $1/tools (build the target blinkpanel first)" >&2
  exit 2
fi
for tool in xvfb-run convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: $tool is needed" >&2
    exit 2
  fi
done

docs="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

QT_QPA_PLATFORM=xcb xvfb-run -a "$blinkpanel" --frames "$work"
# 10/100 s per frame, as saved; enlarged twice so the lamps read well on a page.
convert -delay 10 -loop 0 "$work"/frame-*.png -scale 200% -layers Optimize "$docs/blink.gif"
echo "wrote $docs/blink.gif ($(stat -c %s "$docs/blink.gif") bytes)"
