/*
 * Declines the rating prompt: a press clicks and calls close_rating_prompt, which destroys this
 * button along with the box.
 */
#include "screens/no_button.hpp"

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "screens/message_box2.hpp"

namespace keno {

void NoButton::press() {
    play(snd::MenuSelect);
    close_rating_prompt(world());
}

void NoButton::draw() {
    draw_self();
    world().draw_text(x, y - 11, font::Body, colour::kText, rt::Align::Center, "NO");
}

}  // namespace keno
