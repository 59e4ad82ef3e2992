#include "screens/yes_button.hpp"

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/config.hpp"
#include "screens/message_box2.hpp"

namespace keno {

void YesButton::press() {
    play(snd::MenuSelect);
    const std::string_view address = config::store_address(engine().platform_code());
    if (!address.empty()) engine().open_url(address);
    close_rating_prompt(engine());
}

void YesButton::draw() {
    draw_self();
    engine().draw_text(x, y - 11, font::Body, colour::kText, rt::Align::Center, "YES");
}

}  // namespace keno
