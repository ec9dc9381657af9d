#!/usr/bin/env bash
# Regenerates the picture gallery in docs/gallery/: one PNG per lamp, rendered by ledrender at its
# real size, and two sheets that show them enlarged four times (pixel for pixel, so the
# antialiasing stays visible) over a neutral grey.
#
#   docs/make-gallery.sh BUILD_DIR      # BUILD_DIR holds a built tools/ledrender
#
# Needs ImageMagick 6 (convert).
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
ledrender="$1/tools/ledrender"
if [[ ! -x "$ledrender" ]]; then
  echo "$0: no ledrender in $1/tools (build the target ledrender first)" >&2
  exit 2
fi
if ! command -v convert >/dev/null; then
  echo "$0: ImageMagick's convert is needed" >&2
  exit 2
fi

gallery="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/gallery"
mkdir -p "$gallery"
rm -f "$gallery"/*.png
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

background='#c8c8c8'
scale='400%'
# No timestamps or other metadata, so regenerating unchanged lamps changes no bytes.
png_options=(-strip -depth 8 -define png:exclude-chunks=date,time)

# lamp NAME [ledrender options...]: one lamp at its real size.
lamp() {
  local name="$1"
  shift
  "$ledrender" "$@" -o "$gallery/$name.png"
}

# tile NAME CAPTION WIDTH: the lamp over the background, enlarged, with a caption WIDTH pixels
# wide so that the tiles of a sheet line up.
tile() {
  local name="$1" caption="$2" width="$3"
  convert "$gallery/$name.png" -background "$background" -flatten -scale "$scale" \
    -bordercolor "$background" -border 16 \
    \( -size "${width}x22" -background "$background" -fill '#202020' -pointsize 11 -gravity center label:"$caption" \) \
    -gravity center -append +repage "$work/$name.png"
}

# sheet OUTPUT ROW... where each ROW is a space-separated list of tile names.
sheet() {
  local output="$1"
  shift
  local rows=()
  local i=0
  for row in "$@"; do
    local files=()
    for name in $row; do files+=("$work/$name.png"); done
    convert "${files[@]}" +append +repage "$work/row$i.png"
    rows+=("$work/row$i.png")
    i=$((i + 1))
  done
  convert "${rows[@]}" -background "$background" -gravity west -append +repage \
    -bordercolor "$background" -border 8 "${png_options[@]}" "$gallery/$output.png"
}

# The control at its default size (24 x 24) in each state, both shapes.
for shape in round square; do
  lamp "$shape-lit-glow" --type "$shape"
  lamp "$shape-lit" --type "$shape" --bright false
  lamp "$shape-unlit" --type "$shape" --active false
  lamp "$shape-lit-plain" --type "$shape" --reflection false
done

# A few colours, lit and unlit.
declare -A colours=([red]=clRed [yellow]=clYellow [aqua]=clAqua [orange]='#FF8000')
for colour in red yellow aqua orange; do
  lamp "colour-$colour-lit" --color "${colours[$colour]}"
  lamp "colour-$colour-unlit" --color "${colours[$colour]}" --active false
done

# The demonstration window's LED, and a round lamp in a wide control.
lamp demo-bar-lit --size 88x12 --type square --bright false --color clAqua
lamp demo-bar-unlit --size 88x12 --type square --bright false --color clAqua --active false
lamp round-wide-lit --size 60x20

tile_width=128 # 24 px enlarged four times, plus the border
for shape in round square; do
  tile "$shape-lit-glow" "$shape, lit, glow" $tile_width
  tile "$shape-lit" "$shape, lit" $tile_width
  tile "$shape-unlit" "$shape, unlit" $tile_width
  tile "$shape-lit-plain" "$shape, no highlight" $tile_width
done
for colour in red yellow aqua orange; do
  tile "colour-$colour-lit" "${colours[$colour]}" $tile_width
  tile "colour-$colour-unlit" "${colours[$colour]}, unlit" $tile_width
done
sheet sheet-lamps \
  "round-lit-glow round-lit round-unlit round-lit-plain" \
  "square-lit-glow square-lit square-unlit square-lit-plain" \
  "colour-red-lit colour-yellow-lit colour-aqua-lit colour-orange-lit" \
  "colour-red-unlit colour-yellow-unlit colour-aqua-unlit colour-orange-unlit"

bar_width=384 # 88 px enlarged four times, plus the border
tile demo-bar-lit "demo LED 88x12, lit" $bar_width
tile demo-bar-unlit "demo LED 88x12, unlit" $bar_width
tile round-wide-lit "round 60x20, lit, glow" $bar_width
sheet sheet-bars demo-bar-lit demo-bar-unlit round-wide-lit

echo "gallery written to $gallery"
