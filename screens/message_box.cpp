/*
 * Draws the newcomer's greeting over the box sprite. The text is placed from the room's centre,
 * not from the box's x and y, so the sprite has to be centred in the room for the two to line up.
 */
#include "screens/message_box.hpp"

#include "assets/manifest.hpp"
#include "screens/boxes.hpp"

namespace keno {

void MessageBox::draw() {
    draw_self();
    rt::World& e = world();
    const double cx = e.room_width() / 2.0, cy = e.room_height() / 2.0;
    e.draw_text(cx, cy - 70, font::Body, colour::kHighlight, rt::Align::Center, "Welcome to UGMAROK KENO!");
    static constexpr const char* kLines[] = {
        "As a newcomer we are granting you",
        "$100 of fake credits to play with!",
        "If you run out of credits, don't fret,",
        "the ancient one will grant you more!",
    };
    draw_centred_lines(e, cx, cy - 20, 26, colour::kText, kLines);
}

}  // namespace keno
