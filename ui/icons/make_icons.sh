#!/usr/bin/env bash
# Draws the program's icon in its two sizes with ImageMagick: a horizontal and
# a vertical yellow ruler, black outline and ticks, crossing on a light-grey
# square with a dark-grey shadow. 16 colours (the standard VGA palette), no
# transparent pixels. The PNG files are kept in the repository; run this only
# to change them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

palette=$(mktemp --suffix=.png)
trap 'rm -f "$palette"' EXIT
convert -size 1x1 \
  xc:'#000000' xc:'#800000' xc:'#008000' xc:'#808000' \
  xc:'#000080' xc:'#800080' xc:'#008080' xc:'#c0c0c0' \
  xc:'#808080' xc:'#ff0000' xc:'#00ff00' xc:'#ffff00' \
  xc:'#0000ff' xc:'#ff00ff' xc:'#00ffff' xc:'#ffffff' +append "$palette"

# ticks AXIS FROM TO STEP EDGE SHORT LONG: tick lines every STEP pixels along
# the ruler, from its EDGE inwards, alternately SHORT and LONG.
ticks() {
  local axis=$1 from=$2 to=$3 step=$4 edge=$5 short=$6 long=$7 i n=0 len
  for ((i = from; i <= to; i += step)); do
    len=$(( n % 2 == 0 ? long : short ))
    if [ "$axis" = x ]; then
      printf 'line %d,%d %d,%d ' "$i" "$edge" "$i" $((edge + len - 1))
    else
      printf 'line %d,%d %d,%d ' "$edge" "$i" $((edge + len - 1)) "$i"
    fi
    n=$((n + 1))
  done
}

# draw SIZE SQUARE SHADOW RULER_FROM RULER_TO BAND_FROM BAND_TO STEP SHORT LONG OUT
draw() {
  local size=$1 square=$2 shadow=$3 rfrom=$4 rto=$5 bfrom=$6 bto=$7 step=$8
  local short=$9 long=${10} out=${11}
  convert -size "${size}x${size}" xc:'#ffffff' +antialias -strokewidth 1 \
    -fill '#808080' -stroke none -draw "rectangle $shadow,$shadow $((size - 1)),$((size - 1))" \
    -fill '#c0c0c0' -draw "rectangle 0,0 $square,$square" \
    -fill '#ffff00' -stroke '#000000' -draw "rectangle $rfrom,$bfrom $rto,$bto" \
    -fill none -draw "$(ticks x $((rfrom + step)) $((rto - 1)) "$step" "$bfrom" "$short" "$long")" \
    -fill '#ffff00' -draw "rectangle $bfrom,$rfrom $bto,$rto" \
    -fill none -draw "$(ticks y $((rfrom + step)) $((rto - 1)) "$step" "$bfrom" "$short" "$long")" \
    -alpha off -dither None -remap "$palette" \
    -define png:color-type=3 -define png:bit-depth=4 "PNG8:$out"
}

draw 32 27 4 1 30 9 16 3 3 5 zefra-calc-32.png
draw 16 13 2 0 15 5 9 2 2 3 zefra-calc-16.png
