#!/usr/bin/env bash
# Installs what is missing, builds the demonstration program and runs it (needs a display;
# without one, run it as: xvfb-run -a ./demo.sh).
#   ./demo.sh            the widget demo
#   ./demo.sh --qml ...  the same window in Qt Quick; further arguments go to it (--screenshot FILE)
#   ./demo.sh --python   the same window in Python (PyQt6 and the ledcontrol package)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps.sh
cmake --preset default
if [[ "${1:-}" == --qml ]]; then
  shift
  cmake --build --preset default --target qmldemo
  exec build/qmldemo/qmldemo "$@"
fi
if [[ "${1:-}" == --python ]]; then
  shift
  cmake --build --preset default --target ledcontrol_python
  PYTHONPATH="$PWD/build/python" exec /usr/bin/python3 python/demo.py "$@"
fi
cmake --build --preset demo
exec build/demo/demo
