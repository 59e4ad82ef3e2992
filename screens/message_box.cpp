#include "screens/message_box.hpp"

#include "assets/manifest.hpp"
#include "core/words_draw.hpp"
#include "screens/boxes.hpp"

namespace keno {

// The words stand between the two presents of the box's art (each 78 wide,
// their centres 206 from the box's), a little clear of them.
constexpr double kBetweenPresents = 320;

void MessageBox::draw() {
    draw_self();
    rt::World& e = world();
    const double cx = e.room_width() / 2.0, cy = e.room_height() / 2.0;
    draw_fit(e, cx, cy - 70, font::Body, colour::kHighlight, rt::Align::Center, words(W::welcome_title), 520);
    draw_fit_lines(e, cx, cy - 20, 26, font::Body, colour::kText, split_lines(words(W::welcome_text)),
                   kBetweenPresents);
}

}  // namespace keno
