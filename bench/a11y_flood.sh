#!/usr/bin/env bash
# What a flapping alarm costs the accessibility bus (bench/a11y_flood.py), on a private bus under
# a virtual X server. Builds the AT-SPI tests' panel first.
# Usage: bench/a11y_flood.sh [SECONDS [FLAPS_PER_TURN]]   (60 and 1000 by default)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --build --preset default --target atspi_panel >/dev/null
export XDG_RUNTIME_DIR="$(mktemp -d)"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 bench/a11y_flood.py build/tests/atspi/atspi_panel "${1:-60}" "${2:-1000}"
