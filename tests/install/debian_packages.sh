#!/usr/bin/env bash
# The Debian packages as a user meets them (run as root, by CI, after scripts/package.sh OUTDIR):
# installs every package of OUTDIR with apt, then, against /usr alone, builds and runs the
# consumer project (each installed header alone, a widget program, a QML program, a .ui form
# loaded through the installed Designer plugin) and builds every example; imports the Python
# package with Debian's python3; hears the installed library's German and French words; and
# purges the packages again, whatever happened, leaving no libledcontrol* under /usr.
#
#     tests/install/debian_packages.sh OUTDIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$(cd "${1:?usage: $0 OUTDIR}" && pwd)"
[[ $(id -u) -eq 0 ]] || { echo "debian_packages: run as root (apt-get install)" >&2; exit 2; }
mapfile -t debs < <(ls "$out"/*.deb)
packages=()
for deb in "${debs[@]}"; do packages+=("$(dpkg-deb -f "$deb" Package)"); done
work="$(mktemp -d)"

purge() {
  DEBIAN_FRONTEND=noninteractive apt-get purge -y "${packages[@]}" > /dev/null || true
  rm -rf "$work"
  local left
  left="$(find /usr -name 'libledcontrol*' -o -path '*/qml/LedControl' 2> /dev/null)"
  if [[ -n "$left" ]]; then
    echo "debian_packages: left under /usr after the purge:" >&2
    echo "$left" >&2
    return 1
  fi
  echo "debian_packages: purged, nothing left under /usr"
}
trap 'purge || exit 1' EXIT

if [[ -n "$(find /usr -name 'libledcontrol*' 2> /dev/null)" ]]; then
  echo "debian_packages: /usr holds a LedControl already; not installing over it" >&2
  trap - EXIT
  exit 1
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${debs[@]}"

# What went where.
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
for path in /usr/lib/$multiarch/libledcontrolcore.so.1 /usr/lib/$multiarch/libledcontrol.so.1 \
            /usr/lib/$multiarch/libledcontrolquick.so.1 /usr/include/ledcontrol/bgraexled.h \
            /usr/lib/$multiarch/cmake/LedControl/LedControlConfig.cmake \
            /usr/lib/$multiarch/qt6/qml/LedControl/qmldir \
            /usr/lib/$multiarch/qt6/plugins/designer/libledcontrolplugin.so \
            /usr/lib/python3/dist-packages/ledcontrol/__init__.py; do
  [[ -e "$path" ]] || { echo "debian_packages: not installed: $path" >&2; exit 1; }
done
# Found where the system looks, not through an RPATH.
for binary in /usr/lib/$multiarch/libledcontrol*.so.1 /usr/lib/$multiarch/qt6/plugins/designer/libledcontrolplugin.so; do
  if readelf -d "$binary" | grep -q -E 'RPATH|RUNPATH'; then
    echo "debian_packages: $binary has an RPATH" >&2; exit 1
  fi
done

export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
unset QT_PLUGIN_PATH QML_IMPORT_PATH QML2_IMPORT_PATH PYTHONPATH LD_LIBRARY_PATH
cmake_options=(-G Ninja -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)

# The consumer project: every installed header alone, a widget program, a QML program with the
# module found on Qt's own import path, and a .ui form that QUiLoader makes through the plugin in
# Qt's own plugin folder.
cmake -S "$here/consumer" -B "$work/consumer" "${cmake_options[@]}" > /dev/null
cmake --build "$work/consumer" -j2
"$work/consumer/consumer"
# The QML engine loads the module (and the core with it) in a thread of its own: nothing of the
# library may then touch the application's objects from there.
"$work/consumer/qml_consumer" 2> "$work/qml_consumer.err" || { cat "$work/qml_consumer.err" >&2; exit 1; }
if grep -q '^QObject' "$work/qml_consumer.err"; then
  echo "debian_packages: the QML program warned:" >&2
  cat "$work/qml_consumer.err" >&2
  exit 1
fi
"$work/consumer/uiloader_consumer" "$here/consumer/panel.ui"

# Every example, each a project of its own, against the installed package only.
while IFS= read -r list; do
  example="$(dirname "$list")"
  name="${example#"$root/examples/"}"
  echo "debian_packages: building examples/$name"
  cmake -S "$example" -B "$work/examples/${name//\//_}" "${cmake_options[@]}" > /dev/null
  cmake --build "$work/examples/${name//\//_}" -j2
done < <(find "$root/examples" -mindepth 2 -name CMakeLists.txt | sort)

# Python: Debian's python3 finds the package, its extension the installed library, and the QML
# module where the package says.
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$here/python_consumer.py" /usr "lib/$multiarch/qt6/qml"

# The installed library speaks the user's language by itself: an unnamed LED, to a German and a
# French screen reader user (the words are compiled into libledcontrolcore.so.1).
for case in "de_DE.UTF-8|LED-Anzeige|grüne runde Lampe" "fr_FR.UTF-8|voyant|lampe ronde verte"; do
  IFS='|' read -r locale name description <<< "$case"
  said="$(env -u LANGUAGE LC_ALL="$locale" "$work/consumer/words_consumer")"
  if [[ "$said" != "$name|$description" ]]; then
    echo "debian_packages: under $locale an unnamed LED says '$said', not '$name|$description'" >&2
    exit 1
  fi
  echo "debian_packages: $locale: $said"
done
echo "debian_packages: ok"
