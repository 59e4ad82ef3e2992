#include "engine/auto_box.hpp"

#include "assets/manifest.hpp"

namespace keno {

void close_auto_box(rt::World& e) {
    e.destroy_all(obj::AutoGames);
    e.destroy_all(obj::AutoStop);
    e.destroy_all(obj::AutoGo);
    e.destroy_all(obj::AutoCancel);
    e.destroy_all(obj::AutoBox);
    e.activate_all();
}

void AutoBox::create() {
    rt::World& e = world();
    // The table rests in sight behind the box: its numbers, marks and bet.
    e.rest_all_but(this);
    e.create(obj::AutoGames, x - 200, y - 60);
    e.create(obj::AutoStop, x + 10, y - 60);
    e.create(obj::AutoGo, x - 170, y + 80);
    e.create(obj::AutoCancel, x + 10, y + 80);
}

void AutoBox::step() {
    if (world().back_pressed()) close_auto_box(world());
}

void AutoBox::draw() {
    rt::World& e = world();
    // The table steps back under a light shade, still readable.
    e.draw_rect(0, 0, e.room_width(), e.room_height(), rt::Color{4, 10, 8, 110});
    draw_self();
    e.draw_text(x, y - 136, font::Body, colour::kText, rt::Align::Center, "AUTOPLAY");
    e.draw_text(x - 120, y - 90, font::Label, colour::kLabel, rt::Align::Center, "GAMES");
    e.draw_text(x + 100, y - 90, font::Label, colour::kLabel, rt::Align::Center, "STOP ON A WIN OF");
    static constexpr const char* kLines[] = {
        "Same marks, same bet. Any touch or key stops it;",
        "the game under way plays out. The back key or HOME",
        "leaves the table and abandons the game under way.",
    };
    for (int i = 0; i < 3; ++i)
        e.draw_text(x, y + 4 + 22 * i, font::Body, colour::kHighlight, rt::Align::Center, kLines[i]);
}

}  // namespace keno
