#pragma once
// How wide a text is in one of the game's fonts, known from the fonts' own
// advances (measured from the font files when the game is built), and the
// face that makes a text fit its place: its own when it fits, else a smaller
// one of the same typeface.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/types.hpp"

namespace keno {

// The characters of UTF-8 text; a byte that starts no character is U+FFFD.
std::vector<char32_t> code_points(std::string_view s);
// The width in room pixels of `text` set in font `f`.
double text_width(rt::FontId f, std::string_view text);
// The height of a line of font `f` (ascent and descent).
double line_height(rt::FontId f);
// Whether font `f` has a glyph for `c` among those the game keeps.
bool has_glyph(rt::FontId f, char32_t c);
// `f` when `text` is at most `width` wide in it; else the largest smaller
// face of the same typeface in which it is (the smallest when none is).
rt::FontId fit_font(rt::FontId f, std::string_view text, double width);
// Like fit_font, for lines that must share one face: the face in which the
// widest of them fits.
rt::FontId fit_font(rt::FontId f, const std::vector<std::string>& lines, double width);
// The lines of a text written with '\n' between them.
std::vector<std::string> split_lines(std::string_view text);

}  // namespace keno
