#!/usr/bin/env bash
# Installs what is missing, builds the demonstration program and runs it (needs a display;
# without one, run it as: xvfb-run -a ./demo.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps.sh
cmake --preset default
cmake --build --preset demo
exec build/demo/demo
