#!/usr/bin/env bash
# Installs what is missing, builds the QML demo and runs it (needs a display; without one, run
# it as: xvfb-run -a ./qmldemo.sh). Arguments go to the program (--screenshot FILE).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target qmldemo
exec build/qmldemo/qmldemo "$@"
