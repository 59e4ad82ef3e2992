#include "engine/auto_box.hpp"

#include "assets/manifest.hpp"
#include "core/words_draw.hpp"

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
    draw_fit(e, x, y - 136, font::Body, colour::kText, rt::Align::Center, words(W::auto_title), 460);
    draw_fit(e, x - 120, y - 90, font::Label, colour::kLabel, rt::Align::Center, words(W::auto_games), 180);
    draw_fit(e, x + 100, y - 90, font::Label, colour::kLabel, rt::Align::Center, words(W::auto_stop_on), 240);
    // The three lines in one face, the smaller one where any would not fit.
    draw_fit_lines(
        e, x, y + 4, 22, font::Body, colour::kHighlight,
        {std::string(words(W::auto_note_1)), std::string(words(W::auto_note_2)), std::string(words(W::auto_note_3))},
        470);
}

}  // namespace keno
