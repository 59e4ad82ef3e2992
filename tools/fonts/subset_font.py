#!/usr/bin/python3
# A copy of a font holding only the glyphs the game draws, from the real font
# file, made with fontTools at build time: a WOFF2 file for the browser, a
# font of the same kind as the original (TrueType or OpenType) for the
# desktop. Fails when the font lacks one of those characters, so no text can
# fall back to another face.   Usage: subset_font.py FONT GLYPHS.txt OUT
# (OUT ending in .woff2 for the browser's).
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

font_file, glyphs_file, out = sys.argv[1:4]
with open(glyphs_file, encoding="utf-8") as f:
    text = f.read().replace("\n", "")
options = subset.Options()
options.flavor = "woff2" if out.endswith(".woff2") else None
# The default layout features (kerning, ligatures, ...): those a browser and
# the desktop's text shaping apply. The hinting stays, for the same pixels.
options.name_IDs = ["*"]
options.notdef_outline = True
font = subset.load_font(font_file, options)
subsetter = subset.Subsetter(options)
subsetter.populate(text=text)
subsetter.subset(font)
subset.save_font(font, out, options)

cmap = TTFont(out).getBestCmap()
missing = [c for c in text if ord(c) not in cmap]
if missing:
    sys.exit(f"subset_font: {font_file} has no glyph for {''.join(missing)!r}")
