#include "screens/message_box2.hpp"

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/config.hpp"

namespace keno {

void MessageBox2::create() {
    engine().deactivate_all_but(this);
    engine().create(obj::YesButton, x - 60, y + 125);
    engine().create(obj::NoButton, x + 60, y + 125);
}

void MessageBox2::draw() {
    draw_self();
    rt::Engine& e = engine();
    e.draw_text(x, y - 135, font::Body, colour::kText, rt::Align::Center, "RATE UGMAROK KENO");
    static constexpr const char* kLines[] = {
        "We would greatly appreciate it if you", "could Rate and/or Review", "Ugmarok Keno on the App Store.",
        "Either way you will not be prompted",   "anymore for a Rating.",    "",
        "Would you like to Rate this game?",
    };
    double ty = y - 100;
    for (const char* line : kLines) {
        e.draw_text(x, ty, font::Body, colour::kHighlight, rt::Align::Center, line);
        ty += 24;
    }
}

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

void NoButton::press() {
    play(snd::MenuSelect);
    engine().destroy_all(obj::YesButton);
    engine().destroy_all(obj::MessageBox2);
    destroy();
    engine().activate_all();
}

void NoButton::draw() {
    draw_self();
    engine().draw_text(x, y - 11, font::Body, colour::kText, rt::Align::Center, "NO");
}

}  // namespace keno
