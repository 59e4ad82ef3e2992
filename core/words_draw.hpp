#pragma once
// Texts of the table of words drawn so that they fit their place: in their
// own face when they fit, else in a smaller face of it (assets/text_fit.hpp).
#include <string>
#include <string_view>
#include <vector>

#include "assets/text_fit.hpp"
#include "assets/words.hpp"
#include "runtime/world.hpp"

namespace keno {

// Draws `text` in `f`, or in a smaller face of it when it is wider than `width`.
void draw_fit(rt::World& e, double x, double y, rt::FontId f, rt::Color c, rt::Align a, std::string_view text,
              double width);
// Lines centred on x, the first at `top`, each `spacing` below the last, all
// in the one face in which the widest fits `width`.
void draw_fit_lines(rt::World& e, double x, double top, double spacing, rt::FontId f, rt::Color c,
                    const std::vector<std::string>& lines, double width);

}  // namespace keno
