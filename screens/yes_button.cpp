#include "screens/yes_button.hpp"

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/config.hpp"

namespace keno {

void YesButton::press() {
    play(snd::MenuSelect);
    const std::string_view address = config::store_address(engine().platform_code());
    if (!address.empty()) engine().open_url(address);
    engine().destroy_all(obj::NoButton);
    engine().destroy_all(obj::MessageBox2);
    destroy();
    engine().activate_all();
}

void YesButton::draw() {
    draw_self();
    engine().draw_text(x, y - 11, font::Body, colour::kText, rt::Align::Center, "YES");
}

}  // namespace keno
