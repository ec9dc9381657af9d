#!/usr/bin/env bash
# Installs what is missing, builds the demonstration program and runs it (needs a display;
# without one, run it as: xvfb-run -a ./demo.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target demo
exec build/demo/demo
