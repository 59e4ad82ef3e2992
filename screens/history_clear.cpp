#include "screens/history_clear.hpp"

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/words_draw.hpp"
#include "screens/controller_history.hpp"

namespace keno {
namespace {

bool nothing_kept(Keno& g) { return g.history.history().empty() && g.games.games().empty(); }

}  // namespace

void HistoryClear::step() { show_frame(nothing_kept(game()) ? 1 : 0); }

void HistoryClear::press() {
    if (nothing_kept(game())) return;  // refused presses stay silent
    play(snd::MenuSelect);
    world().create(obj::ClearBox, world().room_width() / 2.0, world().room_height() / 2.0);
}

void ClearBox::step() {
    if (world().back_pressed()) close();
}

void ClearBox::draw() {
    rt::World& e = world();
    // The draws page stays in sight behind the box, under a shade (the list
    // of the player's own games is drawn by an object the box has put to rest).
    if (!own_games_shown(game())) draw_history_page(game());
    e.draw_rect(0, 0, e.room_width(), e.room_height(), rt::Color{4, 10, 8, 190});
    draw_self();
    draw_fit(e, x, y - 120, font::Body, colour::kText, rt::Align::Center, words(W::clear_title), 460);
    draw_fit_lines(e, x, y - 70, 26, font::Body, colour::kHighlight, split_lines(words(W::clear_text)), 460);
}

void ClearYes::press() {
    play(snd::MenuSelect);
    game().journal.clear();
    close_confirm(world(), kClearBox);
}

void ClearNo::press() {
    play(snd::MenuSelect);
    close_confirm(world(), kClearBox);
}

}  // namespace keno
