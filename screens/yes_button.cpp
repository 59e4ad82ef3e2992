/*
 * Answers YES in the rating prompt: it clicks, opens the store address and closes the prompt, and
 * draws its own label.
 */
#include "screens/yes_button.hpp"

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/config.hpp"
#include "screens/message_box2.hpp"

namespace keno {

void YesButton::press() {
    play(snd::MenuSelect);
    const std::string_view address = config::store_address(world().platform_code());
    // An empty address skips only the opening.
    if (!address.empty()) world().open_url(address);
    close_rating_prompt(world());
}

void YesButton::draw() {
    draw_self();
    world().draw_text(x, y - 11, font::Body, colour::kText, rt::Align::Center, "YES");
}

}  // namespace keno
