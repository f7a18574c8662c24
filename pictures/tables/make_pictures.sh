#!/usr/bin/env bash
# Redraws the pictures of the "Prontuari" window with ImageMagick (a drawing tool for
# the artwork only; the program just loads the PNG files). Run from this folder.
set -euo pipefail
cd "$(dirname "$0")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Window background: dark green baize with a soft light in the middle.
convert -seed 9 -size 532x361 plasma:grey50-grey50 -colorspace gray -blur 0x4 -auto-level "$tmp/m.png"
convert -seed 4 -size 532x361 xc: +noise Random -colorspace gray -blur 0x0.5 -auto-level "$tmp/g.png"
convert "$tmp/m.png" "$tmp/g.png" -compose blend -define compose:args=65,35 -composite -auto-level \
  -level 5%,95% +level-colors '#0c3d2a','#1f6b4a' \
  \( -size 532x361 radial-gradient:white-'#7a8a80' \) -compose multiply -composite -colors 128 \
  -strip window.png

# Page background: light parchment, slightly mottled, lighter in the middle.
convert -seed 7 -size 520x330 plasma:grey50-grey50 -colorspace gray -blur 0x6 -auto-level "$tmp/m.png"
convert -seed 5 -size 520x330 xc: +noise Random -colorspace gray -blur 0x0.7 -auto-level "$tmp/g.png"
convert "$tmp/m.png" "$tmp/g.png" -compose blend -define compose:args=80,20 -composite -auto-level \
  -level 10%,90% +level-colors '#e8dab5','#fbf5e4' \
  \( -size 520x330 radial-gradient:white-'#e6d7b3' \) -compose multiply -composite -colors 128 \
  -strip page.png

# Tab titles: dark serif text, lightly embossed, on a parchment tab with rounded top corners.
tab() {
  convert -seed 21 -size 128x26 plasma:grey50-grey50 -colorspace gray -blur 0x2 -auto-level \
    \( -size 128x26 xc: +noise Random -colorspace gray -blur 0x0.6 -auto-level \) \
    -compose blend -define compose:args=70,30 -composite \
    -level 10%,90% +level-colors '#e3d2a6','#fbf4df' \
    \( -size 128x26 gradient:'#ffffff'-'#d8c8a0' \) -compose multiply -composite \
    -font DejaVu-Serif-Bold -pointsize 11 -gravity center \
    -fill '#fffaf0' -annotate +0+2 "$2" -fill '#3a2812' -annotate +0+1 "$2" \
    \( -size 128x26 xc:none -fill white -draw 'roundrectangle 0,0 127,35 6,6' \) -compose DstIn -composite \
    -fill none -stroke '#7a6238' -strokewidth 1 -draw 'roundrectangle 0.5,0.5 127.5,35 6,6' \
    -strip "$1"
}
tab tab_combinazioni.png "Combinazioni"
tab tab_vincite.png "Vincite"
tab tab_probabilita.png "Probabilita'"
tab tab_calcolo.png "Calcolo Vincite"

# Group frame, drawn as nine slices (3-pixel corners): an etched line around a faint
# light fill.
convert -size 24x24 xc:none +antialias \
  -fill '#ffffff38' -stroke none -draw 'roundrectangle 1,1 22,22 3,3' -fill none \
  -stroke '#fffbf2' -strokewidth 1 -draw 'roundrectangle 1,1 23,23 3,3' \
  -stroke '#9a8458' -strokewidth 1 -draw 'roundrectangle 0,0 22,22 3,3' \
  -strip frame.png
