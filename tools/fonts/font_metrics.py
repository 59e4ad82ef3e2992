#!/usr/bin/python3
# The widths of the game's glyphs in each of its fonts, from the real font
# files, as a C++ header: each font's units per em, ascender and descender
# and the advance of every character of the glyph list, so that the game
# knows how wide a text is before any backend draws it.
#   Usage: font_metrics.py GLYPHS.txt OUT_HEADER FONT...
import os
import sys

from fontTools.ttLib import TTFont

glyphs_file, out = sys.argv[1:3]
fonts = sys.argv[3:]
with open(glyphs_file, encoding="utf-8") as f:
    chars = sorted(set(f.read().replace("\n", "")))
lines = ["#pragma once", "// Made by tools/fonts/font_metrics.py from the game's fonts; do not edit.", "",
         "namespace keno::font_metrics {", "",
         "struct Advance {", "    char32_t c;", "    short width;", "};", "",
         "struct Face {", "    const char* file;", "    int units_per_em, ascender, descender;",
         "    const Advance* advances;  // sorted by character", "    int count;", "};", ""]
names = []
for i, path in enumerate(fonts):
    font = TTFont(path)
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    hhea = font["hhea"]
    rows = [f"{{{ord(c)}, {hmtx[cmap[ord(c)]][0]}}}" for c in chars if ord(c) in cmap]
    lines.append(f"inline constexpr Advance kAdvances{i}[] = {{" + ", ".join(rows) + "};")
    names.append((os.path.basename(path), font["head"].unitsPerEm, hhea.ascent, -hhea.descent, i, len(rows)))
lines.append("inline constexpr Face kFaces[] = {")
for name, upm, asc, desc, i, n in names:
    lines.append(f'    {{"{name}", {upm}, {asc}, {desc}, kAdvances{i}, {n}}},')
lines += ["};", "", "}  // namespace keno::font_metrics", ""]
with open(out, "w", encoding="utf-8") as f:
    f.write("\n".join(lines))
