#!/usr/bin/env bash
# Packs PNG pictures of the icon into one Windows .ico file (PNG entries,
# as Windows reads them since Vista).
# Usage: make_ico.sh OUT.ico SIZE:FILE.png...
set -euo pipefail
out=$1
shift
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
{
  le16 0; le16 1; le16 $#  # an icon of $# pictures
  offset=$((6 + 16 * $#))
  for entry in "$@"; do
    size=${entry%%:*} file=${entry#*:}
    bytes=$(stat -c %s "$file")
    le16 $((size >= 256 ? 0 : size | (size << 8)))  # width, height (0 for 256)
    le16 0; le16 1; le16 32                          # no palette, 1 plane, 32 bits
    le32 "$bytes"; le32 "$offset"
    offset=$((offset + bytes))
  done
  for entry in "$@"; do cat "${entry#*:}"; done
} >"$out.tmp"
mv "$out.tmp" "$out"
