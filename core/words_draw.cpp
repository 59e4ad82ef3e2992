/*
 * Both functions ask fit_font for a face before anything is drawn.
 */
#include "core/words_draw.hpp"

namespace keno {

void draw_fit(rt::World& e, double x, double y, rt::FontId f, rt::Color c, rt::Align a, std::string_view text,
              double width) {
    e.draw_text(x, y, fit_font(f, text, width), c, a, std::string(text));
}

void draw_fit_lines(rt::World& e, double x, double top, double spacing, rt::FontId f, rt::Color c,
                    const std::vector<std::string>& lines, double width) {
    const rt::FontId g = fit_font(f, lines, width);
    for (const std::string& line : lines) {
        e.draw_text(x, top, g, c, rt::Align::Center, line);
        // top is a by-value copy used as the running y: from 100 with spacing 22 the lines land at
        // 100, 122 and 144.
        top += spacing;
    }
}

}  // namespace keno
