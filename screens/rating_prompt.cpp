#include "screens/rating_prompt.hpp"

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/config.hpp"
#include "core/words_draw.hpp"

namespace keno {
void MessageBox2::draw() {
    rt::World& e = world();
    // The title screen behind the box steps back under a shade.
    e.draw_rect(0, 0, e.room_width(), e.room_height(), rt::Color{4, 10, 8, 215});
    draw_self();
    // The box's picture stands lower than its place, centred on the screen
    // (its origin and its buttons' are set so), with room between the lines;
    // the same store is named on every platform.
    draw_fit(e, x, y - 22, font::Body, colour::kText, rt::Align::Center, words(W::rate_title), 420);
    std::vector<std::string> lines = split_lines(words(W::rate_text_1));
    lines.emplace_back(words(W::rate_store));
    for (std::string& l : split_lines(words(W::rate_text_2))) lines.push_back(std::move(l));
    draw_fit_lines(e, x, y + 20, 25, font::Body, colour::kHighlight, lines, 420);
}

void YesButton::press() {
    play(snd::MenuSelect);
    const std::string_view address = config::store_address(world().platform_code());
    // With an empty address no page is opened, but the prompt still closes.
    if (!address.empty()) world().open_url(address);
    close_confirm(world(), kRatingPrompt);
}

void NoButton::press() {
    play(snd::MenuSelect);
    close_confirm(world(), kRatingPrompt);
}

}  // namespace keno
