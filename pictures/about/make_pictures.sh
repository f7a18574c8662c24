#!/usr/bin/env bash
# Redraws the about card with ImageMagick (a drawing tool for the artwork only; the
# program loads the PNG file and writes the version and the contact address on it).
# Run from this folder.
set -euo pipefail
cd "$(dirname "$0")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
W=289
H=272

# Deep blue water: soft ripples over a vertical gradient.
convert -seed 12 -size ${W}x${H} plasma:grey50-grey50 -colorspace gray -blur 0x3 -auto-level \
  -motion-blur 0x8+0 -auto-level "$tmp/ripple.png"
convert -size ${W}x${H} gradient:'#2f6fb8'-'#0b2454' "$tmp/ripple.png" \
  -compose softlight -composite "$tmp/water.png"

# One lotto ball: a shaded white sphere with a red ring and its number.
ball() {  # file number
  convert -size 44x44 -define gradient:center=16,14 -define gradient:radii=34,34 radial-gradient:'#ffffff'-'#8f99a8' \
    \( -size 44x44 xc:black -fill white -draw 'circle 21.5,21.5 21.5,1' \) -alpha off \
    -compose CopyOpacity -composite -compose over \
    -fill none -stroke '#b3121b' -strokewidth 2.5 -draw 'circle 21.5,21.5 21.5,6' \
    -stroke none -fill '#b3121b' -font DejaVu-Sans-Bold -pointsize 15 -gravity center -annotate +0+0 "$2" \
    "$1"
}
ball "$tmp/b1.png" 7
ball "$tmp/b2.png" 18
ball "$tmp/b3.png" 33
ball "$tmp/b4.png" 59
ball "$tmp/b5.png" 90
convert "$tmp/b1.png" "$tmp/b2.png" "$tmp/b3.png" "$tmp/b4.png" "$tmp/b5.png" -background none -splice 6x0 +append \
  -chop 6x0 "$tmp/balls.png"
convert "$tmp/balls.png" -background black -shadow 60x2+2+3 "$tmp/balls_shadow.png"

convert "$tmp/water.png" \
  -fill none -stroke '#e8c35a' -strokewidth 2 -draw "roundrectangle 6,6 $((W-7)),$((H-7)) 10,10" \
  -stroke '#e8c35a80' -strokewidth 1 -draw "roundrectangle 11,11 $((W-12)),$((H-12)) 7,7" \
  -stroke none \
  -font DejaVu-Serif-Bold-Italic -pointsize 24 -gravity north \
  -fill '#00000090' -annotate +2+30 'Sortilux Mini 2020' \
  -fill '#ffd83a' -annotate +0+28 'Sortilux Mini 2020' \
  -fill '#e8c35a' -draw "rectangle 60,66 $((W-61)),67" \
  "$tmp/balls_shadow.png" -gravity north -geometry +2+87 -compose over -composite \
  "$tmp/balls.png" -gravity north -geometry +0+84 -compose over -composite \
  -fill '#0b2454a0' -draw "roundrectangle 24,150 $((W-25)),$((H-26)) 8,8" \
  -fill none -stroke '#e8c35a80' -strokewidth 1 -draw "roundrectangle 24,150 $((W-25)),$((H-26)) 8,8" \
  -colors 192 -strip card.png
