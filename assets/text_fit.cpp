/*
 * Measures text by adding up the advances of its characters from built-in tables, and steps down
 * to a smaller font when the sum is too wide. A font id leads to its file name, and that name to
 * one table of advances, so fonts of the same file share a table and differ only by their size as
 * a factor.
 */
#include "assets/text_fit.hpp"

#include <algorithm>
#include <cstring>

#include "assets/font_metrics.hpp"
#include "assets/manifest.hpp"

namespace keno {
namespace {

const font_metrics::Face* face(rt::FontId f) {
    const char* file = font_def(f).file;
    for (const font_metrics::Face& x : font_metrics::kFaces)
        if (std::strcmp(x.file, file) == 0) return &x;
    return nullptr;
}

const font_metrics::Advance* advance(const font_metrics::Face& fc, char32_t c) {
    const font_metrics::Advance* end = fc.advances + fc.count;
    // The binary search needs the advances in ascending order of character; out of order, glyphs
    // that exist would be reported as lacking.
    const auto* it =
        std::lower_bound(fc.advances, end, c, [](const font_metrics::Advance& a, char32_t v) { return a.c < v; });
    return it != end && it->c == c ? it : nullptr;
}

// The faces of the same typeface smaller than `f`, the largest first.
std::vector<rt::FontId> smaller(rt::FontId f) {
    std::vector<rt::FontId> out;
    for (rt::FontId g = 0; g < font::Count; ++g)
        if (std::strcmp(font_def(g).file, font_def(f).file) == 0 && font_def(g).size < font_def(f).size)
            out.push_back(g);
    // fit_font takes the first face that fits, so this descending order is what makes its answer
    // the largest.
    std::sort(out.begin(), out.end(), [](rt::FontId a, rt::FontId b) { return font_def(a).size > font_def(b).size; });
    return out;
}

}  // namespace

std::vector<char32_t> code_points(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A stray continuation byte, or a sequence cut off by the end of the text, uses up one
        // byte only, so decoding resumes at the very next one.
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte: for C3 A9, n is 2, C3 & 1F gives 3,
        // and (3 << 6) | 29 gives E9, an é.
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

double text_width(rt::FontId f, std::string_view text) {
    const font_metrics::Face* fc = face(f);
    if (!fc) return 0;
    double units = 0;
    for (char32_t c : code_points(text)) {
        const font_metrics::Advance* a = advance(*fc, c);
        // A character the font lacks counts as wide as an M, so that it is
        // never taken to fit for free (the glyph test names it).
        units += a ? a->width : fc->units_per_em;
    }
    // Font units become pixels here: 1500 units at size 20 with 1000 units per em are 30 pixels.
    return units * font_def(f).size / fc->units_per_em;
}

double line_height(rt::FontId f) {
    const font_metrics::Face* fc = face(f);
    if (!fc) return font_def(f).size;
    return static_cast<double>(fc->ascender + fc->descender) * font_def(f).size / fc->units_per_em;
}

bool has_glyph(rt::FontId f, char32_t c) {
    const font_metrics::Face* fc = face(f);
    return fc && advance(*fc, c);
}

rt::FontId fit_font(rt::FontId f, std::string_view text, double width) {
    if (text_width(f, text) <= width) return f;
    rt::FontId last = f;
    for (rt::FontId g : smaller(f)) {
        if (text_width(g, text) <= width) return g;
        last = g;
    }
    return last;
}

// Each line is fitted from `f` itself and the smallest result wins; with no lines, `f` comes back
// unchanged.
rt::FontId fit_font(rt::FontId f, const std::vector<std::string>& lines, double width) {
    rt::FontId best = f;
    for (const std::string& l : lines) {
        const rt::FontId g = fit_font(f, l, width);
        if (font_def(g).size < font_def(best).size) best = g;
    }
    return best;
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> out;
    for (;;) {
        const auto nl = text.find('\n');
        out.emplace_back(text.substr(0, nl));
        // Must come before the prefix is removed, since npos + 1 wraps to 0 and the loop would
        // never end. Empty text gives one empty line, and "a\n" gives "a" and "".
        if (nl == std::string_view::npos) return out;
        text.remove_prefix(nl + 1);
    }
}

}  // namespace keno
