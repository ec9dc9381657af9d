#!/usr/bin/env bash
# Runs the AT-SPI walker against the LED panel on a bus of its own: a virtual X server, a private
# session bus (D-Bus starts the accessibility bus and registry on demand) and Qt's accessibility
# switched on as a screen reader would. Fails on any walker failure and on any Qt accessibility
# warning from the panel.
# Usage: run_atspi_test.sh PANEL
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
panel="$1"
stderr_file="$(mktemp)"
# Qt warns on stderr without a runtime directory of the user's.
export XDG_RUNTIME_DIR="$(mktemp -d)"
trap 'rm -rf "$stderr_file" "$XDG_RUNTIME_DIR"' EXIT

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_QPA_PLATFORM=xcb
# Debian's Python, whose pyatspi this is, whatever python3 comes first on PATH.
status=0
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$here/atspi_walker.py" "$panel" "$stderr_file" || status=$?

if [[ -s "$stderr_file" ]]; then
  echo "--- the panel's stderr:"
  cat "$stderr_file"
fi
if grep -q "qt.accessibility" "$stderr_file"; then
  echo "FAIL the panel warned about accessibility"
  status=1
fi
exit $status
