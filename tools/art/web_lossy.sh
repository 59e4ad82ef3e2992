#!/usr/bin/env bash
# One raster for the page: an opaque picture (a room's background, which
# has no clear pixels) is encoded again as lossy WebP, at a quality where the
# loss does not show at the page's scale, when that saves a fifth of its
# bytes or more; a picture with clear pixels, or one that lossy encoding
# hardly shrinks (flat colours), is copied as it is, lossless. The desktop
# keeps the lossless rasters. At q90 the felt's fine grain and gradients
# come out a touch smoother when magnified; side by side at the phone's
# size, the rooms look the same.
# Usage: web_lossy.sh CWEBP WEBPINFO IN.webp OUT.webp
set -euo pipefail
cwebp=$1 webpinfo=$2 in=$3 out=$4
mkdir -p "$(dirname "$out")"
# webpinfo reports whether the picture uses its alpha channel (the encoder
# leaves it out when every pixel is opaque).
if "$webpinfo" "$in" | grep -q '^ *Alpha: *0$'; then
  # sharp_yuv keeps the edges of colours sharp through the 4:2:0 sampling;
  # one thread, so the bytes (and the file's hash) are the same every build.
  "$cwebp" -quiet -q 90 -m 6 -sharp_yuv -metadata none "$in" -o "$out.part"
  if [ $(( $(stat -c %s "$out.part") * 5 )) -le $(( $(stat -c %s "$in") * 4 )) ]; then
    mv -f "$out.part" "$out"
  else
    rm -f "$out.part"
    cp -f "$in" "$out"
  fi
else
  cp -f "$in" "$out"
fi
