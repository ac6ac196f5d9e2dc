#!/bin/sh
# Renders app_icon.svg into the icon files the program and its packages use:
#   resources/app_icon.png (256 × 256) and resources/app_icon.ico (16 to 256 pixels), looked up
#   at run time;
#   resources/icon/hicolor/SIZExSIZE/apps/kestova-utility.png (16 to 128 pixels), which the
#   Linux package installs for the desktop menus together with app_icon.png as the 256 one.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert (imagemagick).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
resources=$(dirname "$here")
svg="$here/app_icon.svg"
# ImageMagick itself, not whatever else may be called convert earlier on the PATH.
convert=/usr/bin/convert

rsvg-convert -w 256 -h 256 "$svg" -o "$resources/app_icon.png"

# Each size is rendered from the drawing itself, so the small ones stay crisp; the ICO bundles
# the same renderings the menus get.
frames=""
for size in 16 32 48 64 128; do
    frame="$here/hicolor/${size}x${size}/apps/kestova-utility.png"
    mkdir -p "$(dirname "$frame")"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$frame"
    frames="$frames $frame"
done
# shellcheck disable=SC2086 # one argument per frame
"$convert" $frames "$resources/app_icon.png" "$resources/app_icon.ico"
