#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the program's icon in every size it is installed in: a horizontal and a
# vertical yellow ruler, black outline and ticks, crossing on a light-grey
# square with a dark-grey shadow, in the 16 colours of the VGA palette and with
# no transparent pixels. One drawing, laid out per size in the table below so
# that every edge falls on a whole pixel; each row becomes an SVG that
# librsvg renders exactly. The 32 px drawing is also the scalable icon, and the
# large sizes are it scaled by whole factors, so they stay as sharp.
# The files are kept in the repository; run this only to change them
# (needs librsvg2-bin and imagemagick).
#
# usage: make_icons.sh [DIR]   (default: beside this script)
set -euo pipefail
cd "${1:-$(dirname "${BASH_SOURCE[0]}")}"

# SIZE SQUARE SHADOW RULER_FROM RULER_TO BAND_FROM BAND_TO STEP SHORT LONG, in
# pixels: the grey square covers 0..SQUARE and its shadow SHADOW..SIZE-1; each
# ruler runs from RULER_FROM to RULER_TO across a band from BAND_FROM to
# BAND_TO, outline included, with a tick every STEP pixels, alternately LONG
# and SHORT.
readonly layouts=(
  '16 13 2 0 15 5 9 2 2 3'
  '22 18 3 0 21 7 12 3 2 4'
  '24 20 3 1 22 7 13 3 2 4'
  '32 27 4 1 30 9 16 3 3 5'
  '48 41 6 1 46 13 24 4 4 7'
)
# Sizes drawn as the 32 px layout scaled by a whole factor.
readonly scaled_sizes=(64 128 256)

# svg SIZE SQUARE SHADOW RULER_FROM RULER_TO BAND_FROM BAND_TO STEP SHORT LONG
svg() {
  local size=$1 square=$2 shadow=$3 rfrom=$4 rto=$5 bfrom=$6 bto=$7 step=$8
  local short=$9 long=${10} i n htick='' vtick='' len
  for ((i = rfrom + step, n = 0; i <= rto - 1; i += step, n++)); do
    len=$((n % 2 == 0 ? long : short))
    htick+="M$i ${bfrom}h1v${len}h-1z"
    vtick+="M$bfrom ${i}h${len}v1h-${len}z"
  done
  cat <<SVG
<?xml version="1.0" encoding="UTF-8"?>
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<!-- Drawn by make_icons.sh: edit the drawing there. -->
<svg xmlns="http://www.w3.org/2000/svg" width="$size" height="$size" viewBox="0 0 $size $size" shape-rendering="crispEdges">
  <rect width="$size" height="$size" fill="#ffffff"/>
  <rect x="$shadow" y="$shadow" width="$((size - shadow))" height="$((size - shadow))" fill="#808080"/>
  <rect width="$((square + 1))" height="$((square + 1))" fill="#c0c0c0"/>
  <rect x="$rfrom.5" y="$bfrom.5" width="$((rto - rfrom))" height="$((bto - bfrom))" fill="#ffff00" stroke="#000000"/>
  <path d="$htick" fill="#000000"/>
  <rect x="$bfrom.5" y="$rfrom.5" width="$((bto - bfrom))" height="$((rto - rfrom))" fill="#ffff00" stroke="#000000"/>
  <path d="$vtick" fill="#000000"/>
</svg>
SVG
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 1x1 \
  xc:'#000000' xc:'#800000' xc:'#008000' xc:'#808000' \
  xc:'#000080' xc:'#800080' xc:'#008080' xc:'#c0c0c0' \
  xc:'#808080' xc:'#ff0000' xc:'#00ff00' xc:'#ffff00' \
  xc:'#0000ff' xc:'#ff00ff' xc:'#00ffff' xc:'#ffffff' +append "$work/palette.png"

# render SVG SIZE: the PNG of that size, in the palette's colours.
render() {
  rsvg-convert -w "$2" -h "$2" "$1" -o "$work/render.png"
  convert "$work/render.png" -alpha off -dither None -remap "$work/palette.png" \
    -define png:color-type=3 -define png:bit-depth=4 "PNG8:zefra-calc-$2.png"
}

for row in "${layouts[@]}"; do
  read -r -a layout <<<"$row"
  svg "${layout[@]}" >"$work/icon.svg"
  render "$work/icon.svg" "${layout[0]}"
  if [ "${layout[0]}" -eq 32 ]; then
    cp "$work/icon.svg" zefra-calc.svg
  fi
done
for size in "${scaled_sizes[@]}"; do
  render zefra-calc.svg "$size"
done
