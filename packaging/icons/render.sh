#!/usr/bin/env bash
# Renders the PNG sizes of the icon from sortilux.svg (needs rsvg-convert, Debian's
# librsvg2-bin). The PNGs are kept in the repository, so building the package does not
# need it; run this after changing the drawing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$here/sortilux.svg" -o "$here/sortilux-$size.png"
done
