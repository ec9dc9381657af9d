#!/usr/bin/env bash
# Runs the Orca screen reader against the AT-SPI test panel and prints what Orca speaks, one
# utterance a line under the action that led to it: Tab to an LED, "where am I", Space clicking
# it, a focused LED changing colour, a widget LED and a QML Led going to an announced fault state
# (and the QML one flapping) while the focus is elsewhere, then into the device table and down
# its status column. Keys are sent as a keyboard sends them.
# It leaves the user's own screen reader alone: its Orca runs on a virtual X server and a private
# session bus (so its own accessibility bus), never with --replace. Needs no sound card: the
# speech goes to ALSA's null device. Every process it starts is ended.
# Orca is not in packages.txt (it brings about 80 packages): scripts/install-deps.sh
# scripts/orca-packages.txt installs it. The logs stay in LOG_DIR (default: a new temporary one).
# Usage: scripts/orca-trial.sh [build] [LOG_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
log_dir="${2:-$(mktemp -d)}"
mkdir -p "$log_dir"
log_dir="$(cd "$log_dir" && pwd)"
command -v orca >/dev/null || { echo "orca is not installed: scripts/install-deps.sh scripts/orca-packages.txt"; exit 1; }
[[ -x "$build/tests/atspi/atspi_panel" ]] || { echo "no $build/tests/atspi/atspi_panel: cmake --build $build --target atspi_panel"; exit 1; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$log_dir/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
echo "logs in $log_dir"
# Debian's Python, whose pyatspi and Orca these are, whatever python3 comes first on PATH.
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$here/../tests/atspi/orca_trial.py" "$build/tests/atspi/atspi_panel" "$log_dir"
