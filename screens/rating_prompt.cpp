#include "screens/rating_prompt.hpp"

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/config.hpp"
#include "core/words_draw.hpp"

namespace keno {
namespace {

// Where the message names the store: the platform's own, or none.
W store_line(int platform) {
    switch (platform) {
        case 3: return W::rate_store_ios;
        case 4:
        case 7:
        case 9: return W::rate_store_app;
        default: return W::rate_store_other;
    }
}

}  // namespace

void MessageBox2::draw() {
    rt::World& e = world();
    // The title screen behind the box steps back under a shade.
    e.draw_rect(0, 0, e.room_width(), e.room_height(), rt::Color{4, 10, 8, 215});
    draw_self();
    draw_fit(e, x, y - 110, font::Body, colour::kText, rt::Align::Center, words(W::rate_title), 420);
    std::vector<std::string> lines = split_lines(words(W::rate_text_1));
    lines.emplace_back(words(store_line(e.platform_code())));
    for (std::string& l : split_lines(words(W::rate_text_2))) lines.push_back(std::move(l));
    draw_fit_lines(e, x, y - 74, 24, font::Body, colour::kHighlight, lines, 420);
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
