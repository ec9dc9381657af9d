#!/usr/bin/env bash
# Builds the Designer plugin and starts Qt 6's Designer with it: scripts/designer.sh [FORM.ui ...]
# (On Debian 12 a plain `designer` is qtchooser's link to Qt 5's, which cannot load a Qt 6 plugin.)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
cmake --preset default > /dev/null
cmake --build build --target ledcontrol_designer_plugin
designer="$(qtpaths6 --query QT_INSTALL_BINS)/designer"
QT_PLUGIN_PATH="$PWD/build/plugins${QT_PLUGIN_PATH:+:$QT_PLUGIN_PATH}" exec "$designer" "$@"
