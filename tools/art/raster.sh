#!/usr/bin/env bash
# One SVG at one scale: rasterised by rsvg-convert to PNG, then kept as
# lossless WebP, pixel for pixel the raster (-exact keeps even the colour of
# clear pixels). With a cache folder, the pair is taken from it when the same
# SVG was made at the same scale by the same tools before (by another build
# folder, say), and put there otherwise.
# Usage: raster.sh RSVG_CONVERT CWEBP SVG SCALE PNG WEBP [CACHE TOOLS_KEY]
set -euo pipefail
rsvg=$1 cwebp=$2 svg=$3 scale=$4 png=$5 webp=$6 cache=${7:-} tools=${8:-}
mkdir -p "$(dirname "$png")" "$(dirname "$webp")"
make() {
  "$rsvg" --zoom "$scale" --output "$1" "$svg"
  "$cwebp" -quiet -lossless -exact -z 6 -metadata none "$1" -o "$2"
}
if [ -z "$cache" ]; then
  make "$png" "$webp"
  exit 0
fi
key=$( { echo "$scale $tools"; cat "$svg"; } | sha256sum | cut -c1-32)
mkdir -p "$cache"
if [ ! -f "$cache/$key.webp" ] || [ ! -f "$cache/$key.png" ]; then
  # Made beside the cache's files and moved in whole, so that a build
  # running at the same time never takes half a file.
  tmp=$(mktemp -d "$cache/.make.XXXXXX")
  trap 'rm -rf "$tmp"' EXIT
  make "$tmp/r.png" "$tmp/r.webp"
  mv -f "$tmp/r.png" "$cache/$key.png"
  mv -f "$tmp/r.webp" "$cache/$key.webp"
fi
cp "$cache/$key.png" "$png"
cp "$cache/$key.webp" "$webp"
