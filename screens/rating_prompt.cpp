#include "screens/rating_prompt.hpp"

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/config.hpp"

namespace keno {
void MessageBox2::draw() {
    rt::World& e = world();
    // The title screen behind the box steps back under a shade.
    e.draw_rect(0, 0, e.room_width(), e.room_height(), rt::Color{4, 10, 8, 215});
    draw_self();
    // The box's picture stands lower than its place, centred on the screen
    // (its origin and its buttons' are set so), with room between the lines.
    e.draw_text(x, y - 22, font::Body, colour::kText, rt::Align::Center, "RATE UGMAROK KENO");
    const char* const lines[] = {
        "We would greatly appreciate it if you", "could Rate and/or Review", "Ugmarok Keno on the App Store.",
        "Either way you will not be prompted",   "anymore for a Rating.",    "",
        "Would you like to Rate this game?",
    };
    draw_centred_lines(e, x, y + 20, 25, colour::kHighlight, lines);
}

void YesButton::press() {
    play(snd::MenuSelect);
    const std::string_view address = config::store_address(world().platform_code());
    if (!address.empty()) world().open_url(address);
    close_confirm(world(), kRatingPrompt);
}

void NoButton::press() {
    play(snd::MenuSelect);
    close_confirm(world(), kRatingPrompt);
}

}  // namespace keno
