#include "screens/message_box2.hpp"

#include "assets/manifest.hpp"

namespace keno {

void MessageBox2::create() {
    world().deactivate_all_but(this);
    world().create(obj::YesButton, x - 60, y + 125);
    world().create(obj::NoButton, x + 60, y + 125);
}

void MessageBox2::draw() {
    draw_self();
    rt::World& e = world();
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

void close_rating_prompt(rt::World& e) {
    e.destroy_all(obj::YesButton);
    e.destroy_all(obj::NoButton);
    e.destroy_all(obj::MessageBox2);
    e.activate_all();
}

}  // namespace keno
