/*
 * Runs the rating prompt as a modal box: create puts the rest of the room to sleep and adds the
 * two buttons, and close_rating_prompt undoes both steps.
 */
#include "screens/message_box2.hpp"

#include "assets/manifest.hpp"

namespace keno {

void MessageBox2::create() {
    // This comes before the buttons are made, so that they are not put to sleep with the rest of
    // the room.
    world().deactivate_all_but(this);
    world().create(obj::YesButton, x - 60, y + 125);
    world().create(obj::NoButton, x + 60, y + 125);
}

// Where the message names the store: the platform's own, or none.
const char* store_line(int platform) {
    switch (platform) {
        case 3: return "Ugmarok Keno on the App Store.";
        case 4:
        case 7:
        case 9: return "Ugmarok Keno in your app store.";
        default: return "Ugmarok Keno wherever you found it.";
    }
}

void MessageBox2::draw() {
    rt::World& e = world();
    // The title screen behind the box steps back under a shade.
    e.draw_rect(0, 0, e.room_width(), e.room_height(), rt::Color{4, 10, 8, 215});
    draw_self();
    e.draw_text(x, y - 110, font::Body, colour::kText, rt::Align::Center, "RATE UGMAROK KENO");
    const char* const lines[] = {
        "We would greatly appreciate it if you", "could Rate and/or Review", store_line(e.platform_code()),
        "Either way you will not be prompted",   "anymore for a Rating.",    "",
        "Would you like to Rate this game?",
    };
    // The seven lines run from y - 74 in steps of 24 to y + 70, which keeps them above the buttons
    // at y + 125.
    double ty = y - 74;
    for (const char* line : lines) {
        e.draw_text(x, ty, font::Body, colour::kHighlight, rt::Align::Center, line);
        ty += 24;
    }
}

void close_rating_prompt(rt::World& e) {
    e.destroy_all(obj::YesButton);
    e.destroy_all(obj::NoButton);
    e.destroy_all(obj::MessageBox2);
    // Without this the objects that create put to sleep would stay inactive after the box is gone.
    e.activate_all();
}

}  // namespace keno
