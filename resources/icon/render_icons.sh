#!/bin/sh
# Renders app_icon.svg into the two icon files the program looks up at run time:
# resources/app_icon.png (256 × 256) and resources/app_icon.ico (16 to 256 pixels).
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert (imagemagick).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
resources=$(dirname "$here")
svg="$here/app_icon.svg"
# ImageMagick itself, not whatever else may be called convert earlier on the PATH.
convert=/usr/bin/convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rsvg-convert -w 256 -h 256 "$svg" -o "$resources/app_icon.png"

# Each size is rendered from the drawing itself, so the small ones stay crisp.
frames=""
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$work/$size.png"
    frames="$frames $work/$size.png"
done
# shellcheck disable=SC2086 # one argument per frame
"$convert" $frames "$resources/app_icon.ico"
